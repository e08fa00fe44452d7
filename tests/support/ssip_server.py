#!/usr/bin/env python3
"""A speech service of the tests' own: it answers the SSIP requests of a
speech-dispatcher client on a Unix socket and records, one line each, what
it is asked to do, instead of speaking:

    SPEAK <the text, its lines joined by spaces>
    CANCEL

Usage: ssip_server.py SOCKET RECORD

The record is written as each request comes, flushed line by line; the
server runs until it is killed. Requests it does not know are answered as
unknown commands (SSIP's 3xx), SET requests with their 2xx codes, and a
client that asks for its id (as a screen reader's does) is given one.
"""

import os
import socket
import sys
import threading

# The codes of the answers, as SSIP gives them.
SET_ANSWERS = {
    'CLIENT_NAME': '208 OK CLIENT NAME SET',
    'PRIORITY': '202 OK PRIORITY SET',
    'LANGUAGE': '201 OK LANGUAGE SET',
    'RATE': '203 OK RATE SET',
    'PITCH': '204 OK PITCH SET',
    'PUNCTUATION': '205 OK PUNCTUATION SET',
    'SPELLING': '207 OK SPELLING SET',
    'VOICE_TYPE': '209 OK VOICE SET',
    'SSML_MODE': '219 OK SSML MODE SET',
    'NOTIFICATION': '220 OK NOTIFICATION SET',
}

lock = threading.Lock()
message_id = 0


def record(out, line):
    with lock:
        out.write(line + '\n')
        out.flush()


def serve(connection, out):
    global message_id
    stream = connection.makefile('rwb', buffering=0)

    def answer(*lines):
        stream.write(''.join(line + '\r\n' for line in lines).encode('utf-8'))

    while True:
        raw = stream.readline()
        if not raw:
            return
        request = raw.decode('utf-8', 'replace').rstrip('\r\n')
        words = request.split()
        command = words[0].upper() if words else ''
        if command == 'SPEAK':
            answer('230 OK RECEIVING DATA')
            text = []
            while True:
                raw = stream.readline()
                if not raw:
                    return
                line = raw.decode('utf-8', 'replace').rstrip('\r\n')
                if line == '.':
                    break
                # A line of the text that starts with a dot has it doubled.
                text.append(line[1:] if line.startswith('..') else line)
            with lock:
                message_id += 1
                this_id = message_id
            record(out, 'SPEAK ' + ' '.join(text))
            answer(f'225-{this_id}', '225 OK MESSAGE QUEUED')
        elif command in ('CANCEL', 'STOP'):
            record(out, command)
            answer('213 OK CANCELED' if command == 'CANCEL' else '210 OK STOPPED')
        elif command == 'SET' and len(words) >= 3:
            answer(SET_ANSWERS.get(words[2].upper(), '200 OK'))
        elif command == 'HISTORY' and [word.upper() for word in words[1:]] == ['GET', 'CLIENT_ID']:
            answer('240-1', '240 OK CLIENT ID SENT')
        elif command == 'QUIT':
            answer('231 HAPPY HACKING')
            return
        else:
            answer('300 ERR UNKNOWN COMMAND')


def main():
    path, record_path = sys.argv[1], sys.argv[2]
    if os.path.exists(path):
        os.unlink(path)
    listener = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
    listener.bind(path)
    listener.listen(4)
    with open(record_path, 'w', encoding='utf-8') as out:
        while True:
            connection, _ = listener.accept()
            threading.Thread(target=serve, args=(connection, out), daemon=True).start()


if __name__ == '__main__':
    main()
