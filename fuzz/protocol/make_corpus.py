#!/usr/bin/env python3
"""Writes the seed corpus of protocol_frame_fuzzer: a few well-formed frames
(escaped header, escaped checksum, escaped body bytes, field scripts) and
some that hold no frame."""
import os

RESERVED = {0x1A, 0x9E, 0xA5, 0xAD, 0xD5, 0xDA, 0xDD}


def escape(value):
    return [0xDA, value] if value in RESERVED else [value]


def frame(msg_type, session, number, body, flags=0):
    values = [session >> 8, session & 0xFF, msg_type & 0xFF,
              flags | ((number >> 8) & 0x07) | ((msg_type >> 4) & 0x30), number & 0xFF] + body
    out = [0xD5]
    for v in values:
        out += escape(v)
    out += escape((-sum(values)) & 0xFF) + [0xDD]
    return bytes(out)


SEEDS = {
    "empty_body": frame(3, 0xFFFF, 0, []),
    "escaped_type": frame(26, 0xFFFF, 0, []),
    "high_type_bits": frame(294, 1, 1443, []),
    "escaped_checksum": frame(34, 1, 0, []),
    "escaped_body": frame(9, 0, 5, [0x9E, 0xDA, 0xDA, 0x41]),
    "nak": frame(9, 0xFFFF, 0, [], flags=0x80),
    "auth": frame(218, 0xFFFF, 0, [], flags=0x08),
    # Field scripts for the fuzzer's body reader: u16, u32, text, zero-ended
    # text, UTF-16 text, array, bit field with MAC address.
    "field_script": frame(10, 7, 9, [0x00, 0x12, 0x34, 0x01, 1, 2, 3, 4, 0x12, 0x41, 0x42,
                                     0x03, 0x43, 0x00, 0x04, 0x00, 0x41, 0x16, 0xAA, 0xBB,
                                     0x0F, 0xFF, 0x01, 2, 3, 4, 5, 6, 7]),
    "utf16_script": frame(10, 7, 9, [0x0D, 0x00, 0x41, 0x30, 0x00, 0x00, 0xE9]),
    # The largest plain body that fits the standard 2,400-byte buffer, and a
    # datagram one byte over it.
    "largest_body": frame(10, 0, 0, [0x41] * 2391 + [0x40]),
    "oversized": frame(10, 0, 0, [0x41] * 2393),
    "no_start": bytes([0xD4, 0xFF, 0xFF, 0x03, 0x00, 0x00, 0xFF, 0xDD]),
    "short": bytes([0xD5, 0xFF, 0xDD]),
}

if __name__ == "__main__":
    folder = os.path.join(os.path.dirname(os.path.abspath(__file__)), "corpus")
    os.makedirs(folder, exist_ok=True)
    for name, data in SEEDS.items():
        with open(os.path.join(folder, name), "wb") as f:
            f.write(data)
