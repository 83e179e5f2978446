#!/usr/bin/env python3
"""Python SDO clients of the virtual CAN bus, driven one read at a time by a benchmark.

Speaks the bus's own protocol (that of Qt SerialBus's "virtualcan" server: "connect:<channel>" once, then a line
"<channel>:<id>#<flags>#<hex data>" per frame sent and "<id>#<flags>#<hex data>" per frame received) and reads one
object of a node by an expedited SDO upload, as python-canopen does.

  python3 sdoreader.py --hub tcp://127.0.0.1:PORT --node 2 --index 0x1018 --sub 1 --client bare|python-can|canopen

Each line on standard input asks for one read; the answer is "<value> <nanoseconds>" (the value -1 when the read
failed), the time taken by the read as its caller sees it. Before the first read it prints "ready", or
"unavailable <reason>" and ends when the client cannot run here.

Clients:
  bare        one thread: send the request on the socket, block on it until the answer, decode (a lower bound of
              python-canopen's time, which adds python-can and its own layers on top)
  python-can  the same request and answer through python-can: a bus class of this protocol, a Notifier thread
              that receives and a queue the caller waits on, which is python-canopen's transport
  canopen     python-canopen itself on that bus class (when it is installed)
"""

import argparse
import queue
import select
import socket
import struct
import sys
import time
import urllib.parse

SDO_TIMEOUT_S = 0.6


def connect_hub(address, channel):
    url = urllib.parse.urlparse(address)
    sock = socket.create_connection((url.hostname, url.port or 35468))
    sock.setsockopt(socket.IPPROTO_TCP, socket.TCP_NODELAY, 1)
    sock.sendall(("connect:%s\n" % channel).encode("ascii"))
    return sock


def format_line(channel, can_id, data):
    return ("%s:%d##%s\n" % (channel, can_id, bytes(data).hex())).encode("ascii")


def parse_line(line):
    """(id, data) of a received frame line; None for extended or malformed lines."""
    try:
        ident, flags, data = line.split(b"#")
        if b"X" in flags:
            return None
        return int(ident), bytes.fromhex(data.decode("ascii"))
    except ValueError:
        return None


def upload_request(index, sub):
    return struct.pack("<BHB4x", 0x40, index, sub)


def decode_expedited(data, index, sub):
    """The value of an expedited upload answer to index/sub; None when it is another frame or an abort."""
    if len(data) != 8 or struct.unpack_from("<HB", data, 1) != (index, sub):
        return None
    command = data[0]
    if command & 0xE3 != 0x43:  # an expedited upload answer that gives its size
        return None
    size = 4 - ((command >> 2) & 3)
    return int.from_bytes(data[4:4 + size], "little")


class BareClient:
    def __init__(self, args):
        self.sock = connect_hub(args.hub, args.channel)
        self.buffer = b""
        self.channel = args.channel
        self.request_id = 0x600 + args.node
        self.answer_id = 0x580 + args.node

    def frames(self, deadline):
        while True:
            eol = self.buffer.find(b"\n")
            if eol >= 0:
                line, self.buffer = self.buffer[:eol], self.buffer[eol + 1:]
                frame = parse_line(line)
                if frame is not None:
                    yield frame
                continue
            wait = deadline - time.monotonic()
            if wait <= 0 or not select.select([self.sock], [], [], wait)[0]:
                return
            chunk = self.sock.recv(65536)
            if not chunk:
                return
            self.buffer += chunk

    def upload(self, index, sub):
        # Answers to other clients' requests that came meanwhile are not this request's.
        self.buffer = b""
        while select.select([self.sock], [], [], 0)[0] and self.sock.recv(65536):
            pass
        self.sock.sendall(format_line(self.channel, self.request_id, upload_request(index, sub)))
        for ident, data in self.frames(time.monotonic() + SDO_TIMEOUT_S):
            if ident == self.answer_id:
                return decode_expedited(data, index, sub)
        return None


def make_virtual_bus_class(can):
    """A python-can bus of this protocol (python-can has a plugin for Qt's virtual bus on no platform here)."""

    class VirtualCanBus(can.BusABC):
        def __init__(self, channel="can0", hub=None, **kwargs):
            self.sock = connect_hub(hub, channel)
            self.buffer = b""
            self.hub_channel = channel
            self.channel_info = "virtualcan %s on %s" % (channel, hub)
            super().__init__(channel=channel, **kwargs)

        def send(self, msg, timeout=None):
            self.sock.sendall(format_line(self.hub_channel, msg.arbitration_id, msg.data))

        def _recv_internal(self, timeout):
            deadline = None if timeout is None else time.monotonic() + timeout
            while True:
                eol = self.buffer.find(b"\n")
                if eol >= 0:
                    line, self.buffer = self.buffer[:eol], self.buffer[eol + 1:]
                    frame = parse_line(line)
                    if frame is None:
                        continue
                    return can.Message(timestamp=time.time(), arbitration_id=frame[0], is_extended_id=False,
                                       data=frame[1], channel=self.hub_channel), False
                wait = None if deadline is None else max(0.0, deadline - time.monotonic())
                if not select.select([self.sock], [], [], wait)[0]:
                    return None, False
                chunk = self.sock.recv(65536)
                if not chunk:
                    return None, False
                self.buffer += chunk

        def shutdown(self):
            super().shutdown()
            self.sock.close()

    return VirtualCanBus


class PythonCanClient:
    def __init__(self, args):
        import can
        self.can = can
        self.bus = make_virtual_bus_class(can)(channel=args.channel, hub=args.hub)
        self.answers = queue.Queue()
        self.answer_id = 0x580 + args.node
        self.request_id = 0x600 + args.node
        # The notifier's receive thread hands the node's answers over to the caller, as python-canopen's does.
        self.notifier = can.Notifier(self.bus, [self.on_message], 1.0)

    def on_message(self, msg):
        if msg.arbitration_id == self.answer_id:
            self.answers.put(bytes(msg.data))

    def upload(self, index, sub):
        # As python-canopen does before a request.
        while not self.answers.empty():
            self.answers.get_nowait()
        self.bus.send(self.can.Message(arbitration_id=self.request_id, is_extended_id=False,
                                       data=upload_request(index, sub)))
        try:
            return decode_expedited(self.answers.get(timeout=SDO_TIMEOUT_S), index, sub)
        except queue.Empty:
            return None


class CanopenClient:
    def __init__(self, args):
        import can
        import canopen
        self.network = canopen.Network()
        self.network.bus = make_virtual_bus_class(can)(channel=args.channel, hub=args.hub)
        self.network.notifier = can.Notifier(self.network.bus, self.network.listeners, 1.0)
        self.node = canopen.RemoteNode(args.node, canopen.ObjectDictionary())
        self.network.add_node(self.node)
        self.node.sdo.RESPONSE_TIMEOUT = SDO_TIMEOUT_S

    def upload(self, index, sub):
        try:
            return int.from_bytes(self.node.sdo.upload(index, sub), "little")
        except Exception:  # an SDO abort or time-out is a failed read
            return None


CLIENTS = {"bare": BareClient, "python-can": PythonCanClient, "canopen": CanopenClient}


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--hub", required=True)
    parser.add_argument("--channel", default="can0")
    parser.add_argument("--node", type=int, required=True)
    parser.add_argument("--index", type=lambda text: int(text, 0), required=True)
    parser.add_argument("--sub", type=lambda text: int(text, 0), required=True)
    parser.add_argument("--client", choices=sorted(CLIENTS), default="bare")
    args = parser.parse_args()
    try:
        client = CLIENTS[args.client](args)
    except ImportError as error:
        print("unavailable %s" % error, flush=True)
        return 0
    print("ready", flush=True)
    for _ in sys.stdin:
        start = time.perf_counter_ns()
        value = client.upload(args.index, args.sub)
        elapsed = time.perf_counter_ns() - start
        print("%d %d" % (-1 if value is None else value, elapsed), flush=True)
    return 0


if __name__ == "__main__":
    sys.exit(main())
