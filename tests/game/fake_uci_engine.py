#!/usr/bin/python3
# A UCI engine that misbehaves on purpose, one way per mode (the first
# argument); every mode answers "uci" as an engine does unless told not to.
# Its one move is e7e5, the reply to the tests' 1. e2e4; "fools-mate" mates
# after 1. f3 e5 2. g4.
import sys, time

mode = sys.argv[1] if len(sys.argv) > 1 else "good"
position = ""
arg = float(sys.argv[2]) if len(sys.argv) > 2 else 0.0

def say(text):
    sys.stdout.write(text + "\n")
    sys.stdout.flush()

for line in sys.stdin:
    words = line.split()
    if not words:
        continue
    command = words[0]
    if command == "uci":
        if mode == "no-uci":
            say("this is not a chess engine")
            continue
        if mode == "slow-start":
            time.sleep(arg)
        say("id name Fake Engine " + mode)
        say("option name Skill Level type spin default 10 min 0 max 10")
        say("uciok")
    elif command == "isready":
        if mode != "no-readyok":
            say("readyok")
    elif command == "setoption" or command == "position":
        say("info string " + line.strip())
        if command == "position":
            position = line.strip()
    elif command == "go":
        say("info string " + line.strip())
        if mode == "crash-on-go":
            sys.exit(3)
        if mode == "silent" or mode == "stop-answer":
            continue
        if mode == "flood":
            while True:
                say("info depth 1 score cp 0 nodes 1 pv e7e5 " + "x" * 200)
        if mode == "long-line":
            sys.stdout.write("info string " + "y" * 100000)
            sys.stdout.flush()
            time.sleep(30)
        say("info depth 1 seldepth 2 score cp 17 nodes 42 pv e7e5 g1f3")
        if mode == "slow-move":
            time.sleep(arg)
        if mode == "fools-mate":
            say("bestmove d8h4" if position.endswith("g2g4") else "bestmove e7e5")
            continue
        say({"illegal": "bestmove e7e4", "garbled": "bestmove zz99", "none": "bestmove (none)"}
            .get(mode, "bestmove e7e5"))
    elif command == "stop":
        if mode == "stop-answer":
            say("bestmove e7e5")
    elif command == "quit":
        if mode == "ignore-quit":
            time.sleep(30)
        break
