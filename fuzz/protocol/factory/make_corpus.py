#!/usr/bin/env python3
"""Writes the seed corpus of protocol_factory_fuzzer. An input is read as a
whole datagram by the factory, and also as: two bytes picking a class of the
factory's table, the bytes that set its request's parameters (as many as the
class has parameters), then the body of its answer."""
import os

RESERVED = {0x1A, 0x9E, 0xA5, 0xAD, 0xD5, 0xDA, 0xDD}


def escape(value):
    return [0xDA, value] if value in RESERVED else [value]


def frame(msg_type, body):
    values = [0x00, 0x01, msg_type & 0xFF, (msg_type >> 4) & 0x30, 0x01] + body
    out = [0xD5]
    for v in values:
        out += escape(v)
    out += escape((-sum(values)) & 0xFF) + [0xDD]
    return bytes(out)


def scripted(table_index, parameters, body):
    return bytes([table_index & 0xFF, table_index >> 8] + parameters + body)


SMALL = [1, 2, 3, 2, 1, 2, 3, 1, 2, 1, 2, 1, 2, 3, 1, 2]
SEEDS = {
    "alpha_frame": frame(9, [0x00, 0x03, 0x41, 0x42, 0x43, 0x44, 0x00, 0x00, 0x00, 0x00]),
    "party_line_frame": frame(143, [0xE4, 0xFD]),
    "redundancy_frame": frame(493, [0x0A, 0, 0, 1, 0, 0x11, 0x22, 0x33, 0x44, 0x55, 1] * 2),
    "mic_mute_frame": frame(349, [0x05, 0x80, 0xDA, 0xDD]),
    "port_allocation_frame": frame(318, [2, 1, 0, 7, 4, 0, 2, 2, 2, 0, 0, 0, 0]),
    "empty_frame": frame(508, []),
    "no_frame": bytes([0x01, 0x02, 0x03]),
    "class_0_small": scripted(0, SMALL, [0x01] * 24),
    "class_100_small": scripted(100, SMALL, [0x05, 0x80] * 20),
    "class_150_escaped": scripted(150, SMALL, [0xDA, 0x1A] * 16),
    "class_190_large": scripted(190, [0xFF] * 16, [0xFF] * 64),
}

if __name__ == "__main__":
    here = os.path.join(os.path.dirname(os.path.abspath(__file__)), "corpus")
    os.makedirs(here, exist_ok=True)
    for name, data in SEEDS.items():
        with open(os.path.join(here, name), "wb") as f:
            f.write(data)
