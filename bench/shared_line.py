"""A school's shared line between one browser and a host, on this machine:
a TCP relay on 127.0.0.1 that carries every connection of the browser to
the host through one budget of bytes per second and a latency each way.

    line = SharedLine(host_port, rate=2e6, latency=0.020).start()
    … open http://127.0.0.1:{line.port}/… in the browser …
    line.sent_by(wall_time)     # bytes sent to the browser until then
    line.stop()

The line:
- one budget for both directions together: every chunk of payload, the
  browser's requests as the host's answers, holds the line for its length
  at the rate, one chunk after another in the order they were put on it.
  Each connection puts its next chunk (at most CHUNK bytes) on the line
  only when the line starts to carry its last one, so that the browser's
  connections take turns, as flows sharing a bottleneck come to, the line
  is never idle while one of them has data, and the relay holds little
  (the rest waits in the host's socket);
- latency: a chunk reaches the other side that long after the line has
  carried it. A new connection waits one round trip (two latencies) before
  it carries anything, as a TCP handshake does;
- a cut (cut_after): the first connection that has brought the browser
  more than that many bytes is reset there, as a school's network may drop
  one; the others go on, and later ones are not cut;
- payload only: the rate is of the bytes of the connections, the HTTP
  headers and bodies; TCP's and IP's own headers, slow start and losses are
  not made, so a real line of the same rate is somewhat slower.

Every write to the browser is counted with the wall-clock time
(time.time()) at which it was made, so that a byte count can be taken at
any moment the page reports (performance.timeOrigin + a mark's startTime).
"""

import asyncio
import bisect
import threading
import time

CHUNK = 8192


class SharedLine:
    def __init__(self, host_port, rate=2e6, latency=0.020, host='127.0.0.1', cut_after=None):
        self.host = host
        self.cut_after = cut_after
        self.cuts = 0
        self.host_port = host_port
        self.seconds_per_byte = 8 / rate
        self.latency = latency
        self.port = None
        self.free_at = 0.0
        self.lock = threading.Lock()
        self.times = []       # wall-clock time of each write to the browser
        self.totals = []      # bytes sent to the browser up to and with it
        self.connections = 0
        self.loop = None
        self.thread = None

    # ---- from the caller's thread -------------------------------------

    def start(self):
        started = threading.Event()
        self.thread = threading.Thread(target=self._run, args=(started,), daemon=True)
        self.thread.start()
        if not started.wait(10):
            raise RuntimeError('the relay did not start')
        return self

    def stop(self):
        if self.loop:
            self.loop.call_soon_threadsafe(self._stopping.set)
            self.thread.join(10)
            self.loop = None

    def address(self, path='/'):
        return f'http://127.0.0.1:{self.port}{path}'

    def sent(self):
        with self.lock:
            return self.totals[-1] if self.totals else 0

    def sent_by(self, wall_time):
        """Bytes sent to the browser at or before wall_time."""
        with self.lock:
            i = bisect.bisect_right(self.times, wall_time)
            return self.totals[i - 1] if i else 0

    # ---- the relay's own thread ---------------------------------------

    def _run(self, started):
        self.loop = asyncio.new_event_loop()
        self.loop.run_until_complete(self._serve(started))
        self.loop.close()

    async def _serve(self, started):
        self._stopping = asyncio.Event()
        server = await asyncio.start_server(self._connection, '127.0.0.1', 0)
        self.port = server.sockets[0].getsockname()[1]
        started.set()
        async with server:
            await self._stopping.wait()
            server.close()
            tasks = [t for t in asyncio.all_tasks() if t is not asyncio.current_task()]
            for task in tasks:
                task.cancel()
            await asyncio.gather(*tasks, return_exceptions=True)

    def _put_on_line(self, size):
        """Puts size bytes on the line, after what is on it: the loop times
        when the line starts to carry them and when it has carried them."""
        start = max(self.loop.time(), self.free_at)
        self.free_at = start + size * self.seconds_per_byte
        return start, self.free_at

    async def _connection(self, browser_reader, browser_writer):
        self.connections += 1
        try:
            await asyncio.sleep(2 * self.latency)
            host_reader, host_writer = await asyncio.open_connection(self.host, self.host_port)
        except (OSError, asyncio.CancelledError):
            browser_writer.close()
            return
        try:
            await asyncio.gather(self._direction(browser_reader, host_writer, False),
                                 self._direction(host_reader, browser_writer, True, host_writer))
        except asyncio.CancelledError:
            pass   # the relay is stopping
        finally:
            for writer in (host_writer, browser_writer):
                writer.close()

    async def _direction(self, reader, writer, to_browser, host_writer=None):
        arrivals = asyncio.Queue()
        delivery = asyncio.create_task(self._deliver(arrivals, writer, to_browser, host_writer))
        try:
            while True:
                try:
                    data = await reader.read(CHUNK)
                except OSError:
                    data = b''
                if not data or delivery.done():
                    break
                start, carried = self._put_on_line(len(data))
                arrivals.put_nowait((carried + self.latency, data))
                await asyncio.sleep(start - self.loop.time())
        finally:
            arrivals.put_nowait((self.loop.time() + self.latency, None))
            await delivery

    async def _deliver(self, arrivals, writer, to_browser, host_writer=None):
        brought = 0
        while True:
            due, data = await arrivals.get()
            wait = due - self.loop.time()
            if wait > 0:
                await asyncio.sleep(wait)
            try:
                if data is None:
                    if writer.can_write_eof():
                        writer.write_eof()
                    return
                if to_browser and self.cut_after is not None and self.cuts == 0 \
                        and brought + len(data) > self.cut_after:
                    self.cuts += 1
                    writer.transport.abort()
                    host_writer.transport.abort()
                    return
                brought += len(data)
                writer.write(data)
                if to_browser:
                    with self.lock:
                        self.times.append(time.time())
                        self.totals.append((self.totals[-1] if self.totals else 0) + len(data))
                await writer.drain()
            except OSError:
                # The other side has gone: what is still on the line is
                # dropped, as the connection is.
                return
