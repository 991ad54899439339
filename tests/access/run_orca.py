#!/usr/bin/python3
"""Starts Debian's Orca headless for a test: its settings in a private folder
(argv[1]), speech to a speech server that says nothing (the test reads what
Orca says from its debug log, argv[2], written line by line), no braille and
no sound. Started through Orca's module: the launcher's --replace would end
every Orca of the user, other sessions' too."""

import os
import sys

PREFS = sys.argv[1]
LOG = sys.argv[2]

# The speech server: every utterance is in the debug log already.
NULL_SPEECH = '''
from orca import speechserver


class SpeechServer(speechserver.SpeechServer):
    @staticmethod
    def getFactoryName():
        return "null"

    @staticmethod
    def getSpeechServers():
        return [SpeechServer._one]

    @staticmethod
    def getSpeechServer(info=None):
        return SpeechServer._one

    @staticmethod
    def shutdownActiveServers():
        pass

    def getInfo(self):
        return ["null", "null"]

    def getVoiceFamilies(self):
        return []

    def speakCharacter(self, character, acss=None):
        pass

    def speakKeyEvent(self, event, acss=None):
        pass

    def speak(self, text=None, acss=None, interrupt=True):
        pass

    def sayAll(self, utteranceIterator, progressCallback):
        pass

    def stop(self):
        pass

    def shutdown(self):
        pass

    def reset(self, text=None, acss=None):
        pass


SpeechServer._one = SpeechServer()
'''

os.makedirs(PREFS, exist_ok=True)
with open(os.path.join(PREFS, "null_speech.py"), "w") as module:
    module.write(NULL_SPEECH)
sys.path.insert(0, PREFS)

from orca import debug  # noqa: E402 - the path first

debug.debugLevel = debug.LEVEL_ALL
debug.eventDebugLevel = debug.LEVEL_OFF
debug.debugFile = open(LOG, "w", buffering=1)

from orca import orca  # noqa: E402

manager = orca.getSettingsManager()
manager.activate(PREFS, {"speechServerFactory": "null_speech", "speechServerInfo": None, "enableBraille": False,
                         "enableSound": False, "enableSpeech": True, "enableEchoByCharacter": False,
                         "enableKeyEcho": True, "enablePrintableKeys": True})
sys.exit(orca.main())
