"""A speech server for Orca that speaks nothing.

Orca writes every utterance to its debug log ("SPEECH OUTPUT: '...'") before it hands it to the
speech server, so a server that only accepts the text is enough for a transcript, and no
speech-dispatcher (its socket, its autospawn, its audio) takes part. tools/orca-transcript.sh
copies this file into Orca's preferences folder, which Orca puts on its module path, and names it
as the speech server factory in the settings it writes there.
"""
from orca import debug, speechserver

# Orca writes its debug log through a buffered file: a line would reach the file only when the
# buffer fills, long after the step that made it.
if debug.debugFile is not None:
    debug.debugFile.reconfigure(line_buffering=True)


class SpeechServer(speechserver.SpeechServer):
    _server = None

    @staticmethod
    def getFactoryName():
        return "Transcript"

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
        return ["Transcript", "transcript"]

    def getVoiceFamilies(self):
        return []

    def speak(self, text=None, acss=None, interrupt=True):
        pass

    def speakCharacter(self, character, acss=None):
        pass

    def speakKeyEvent(self, event, acss=None):
        pass

    def sayAll(self, utteranceIterator, progressCallback):
        for _context, _acss in utteranceIterator:
            pass

    def stop(self):
        pass

    def shutdown(self):
        SpeechServer._server = None

    def reset(self, text=None, acss=None):
        pass
