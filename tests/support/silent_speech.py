"""A speech server for Orca that makes no sound: Orca writes every sentence
it speaks into its debug log before it hands it to a server, so a test of
what Orca says needs neither a synthesiser nor a sound device. Orca loads it
by its module name, as the speech server factory of the preferences that
screen_reader.py gives it."""

from orca import speechserver


class SpeechServer(speechserver.SpeechServer):
    _server = None

    @staticmethod
    def getFactoryName():
        return 'silent'

    @staticmethod
    def getSpeechServers():
        return [SpeechServer.getSpeechServer()]

    @staticmethod
    def getSpeechServer(info=None):
        if SpeechServer._server is None:
            SpeechServer._server = SpeechServer()
        return SpeechServer._server

    @staticmethod
    def shutdownActiveServers():
        SpeechServer._server = None

    def getInfo(self):
        return ['silent', 'silent']

    def getVoiceFamilies(self):
        return []
