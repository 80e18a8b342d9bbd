#!/usr/bin/env python3
"""Brings every sound of a folder (16-bit PCM WAV) to one loudness.

Loudness is the K-weighted mean square of the sound's audible part (the
weighting of ITU-R BS.1770, ungated: the effects are far shorter than its
gating blocks). Effects go to EFFECTS_LUFS; music files (named mainbg*) sit
MUSIC_BELOW dB under them, so the effects stay clear over it. No sound is
driven past PEAK_DB; one that would be stays a little quieter and is named.
Usage: tools/sound/normalise.py FOLDER
"""
import array
import math
import os
import sys
import wave

EFFECTS_LUFS = -16.0
MUSIC_BELOW = 6.0
PEAK_DB = -1.0


def biquad(samples, b, a):
    out = []
    x1 = x2 = y1 = y2 = 0.0
    for x in samples:
        y = b[0] * x + b[1] * x1 + b[2] * x2 - a[1] * y1 - a[2] * y2
        x2, x1, y2, y1 = x1, x, y1, y
        out.append(y)
    return out


def k_weighting(rate):
    """The two BS.1770 filters (high shelf, high pass) designed for this sample rate."""
    f0, gain, q = 1681.974450955533, 3.999843853973347, 0.7071752369554196
    k = math.tan(math.pi * f0 / rate)
    vh = 10 ** (gain / 20)
    vb = vh ** 0.4996667741545416
    a0 = 1 + k / q + k * k
    shelf = ([(vh + vb * k / q + k * k) / a0, 2 * (k * k - vh) / a0, (vh - vb * k / q + k * k) / a0],
             [1, 2 * (k * k - 1) / a0, (1 - k / q + k * k) / a0])
    f0, q = 38.13547087602444, 0.5003270373238773
    k = math.tan(math.pi * f0 / rate)
    a0 = 1 + k / q + k * k
    highpass = ([1, -2, 1], [1, 2 * (k * k - 1) / a0, (1 - k / q + k * k) / a0])
    return shelf, highpass


def audible(samples, floor=10 ** (-50 / 20)):
    first = next((i for i, s in enumerate(samples) if abs(s) > floor), 0)
    last = next((i for i in range(len(samples) - 1, -1, -1) if abs(samples[i]) > floor), len(samples) - 1)
    return samples[first:last + 1]


def loudness(samples, rate):
    shelf, highpass = k_weighting(rate)
    weighted = biquad(biquad(audible(samples), *shelf), *highpass)
    power = sum(s * s for s in weighted) / max(1, len(weighted))
    return -0.691 + 10 * math.log10(max(power, 1e-12))


def main():
    folder = sys.argv[1]
    for name in sorted(os.listdir(folder)):
        if not name.endswith(".wav"):
            continue
        path = os.path.join(folder, name)
        with wave.open(path, "rb") as w:
            params = w.getparams()
            if params.sampwidth != 2 or params.nchannels != 1:
                print("skipped (not 16-bit mono): " + name)
                continue
            data = array.array("h", w.readframes(params.nframes))
        if sys.byteorder == "big":
            data.byteswap()
        samples = [s / 32768 for s in data]
        peak = max((abs(s) for s in samples), default=0)
        if peak == 0:
            continue
        target = EFFECTS_LUFS - (MUSIC_BELOW if name.startswith("mainbg") else 0)
        gain_db = target - loudness(samples, params.framerate)
        limit_db = PEAK_DB - 20 * math.log10(peak)
        if gain_db > limit_db:
            print("%s: held %.1f dB under the target by its peak" % (name, gain_db - limit_db))
            gain_db = limit_db
        if abs(gain_db) < 0.1:
            continue  # already there: left byte for byte as it is
        g = 10 ** (gain_db / 20)
        out = array.array("h", (max(-32768, min(32767, round(s * g * 32768))) for s in samples))
        if sys.byteorder == "big":
            out.byteswap()
        with wave.open(path, "wb") as w:
            w.setparams(params)
            w.writeframes(out.tobytes())


if __name__ == "__main__":
    main()
