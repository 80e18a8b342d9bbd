#!/usr/bin/env bash
# Makes the game's sound files under assets/Sound/ with sox: short synthesised
# effects and one music loop, mono 16-bit 16 kHz WAV so they stay small.
# The files are committed; only someone changing a sound runs this
# (apt-get install sox first). Usage: tools/sound/make_sounds.sh [out-dir]
set -euo pipefail

out="${1:-$(cd "$(dirname "$0")/../.." && pwd)/assets/Sound}"
mkdir -p "$out"
command -v sox >/dev/null || { echo "sox is needed: apt-get install -y sox" >&2; exit 1; }

rate=16000
fmt=(-r "$rate" -c 1 -b 16)
tmp="$(mktemp -d)"
trap 'rm -rf "$tmp"' EXIT

# sox's synth takes its random seed from -R: keep every run byte-identical.
sx() { sox -R "$@"; }

# pour NAME SECONDS BASEHZ: filtered noise (the stream) over a falling glug.
pour() {
  local name=$1 len=$2 hz=$3
  sx -n "${fmt[@]}" "$tmp/noise.wav" synth "$len" pinknoise lowpass 1800 highpass 200 vol 0.35
  sx -n "${fmt[@]}" "$tmp/glug.wav" synth "$len" sine "$hz"-"$((hz * 2 / 3))" tremolo 9 80 vol 0.35
  sx -m "$tmp/noise.wav" "$tmp/glug.wav" "${fmt[@]}" "$out/$name.wav" fade q 0.03 "$len" 0.12 norm -3
}

# chirp NAME SECONDS FROM TO: a glide, a bottle lifted or put down.
chirp() {
  local name=$1 len=$2 from=$3 to=$4
  sx -n "${fmt[@]}" "$out/$name.wav" synth "$len" sine "$from"-"$to" fade q 0.005 "$len" 0.05 norm -4
}

# notes NAME STEP HZ...: plucked notes STEP seconds apart, left to ring.
notes() {
  local name=$1 step=$2
  shift 2
  local parts=() i=0
  for hz in "$@"; do
    sx -n "${fmt[@]}" "$tmp/n$i.wav" synth 0.45 pluck "$hz" fade q 0.002 0.45 0.2 pad "$(echo "$i * $step" | bc -l)"
    parts+=("$tmp/n$i.wav")
    i=$((i + 1))
  done
  if [ ${#parts[@]} -eq 1 ]; then
    sx "${parts[0]}" "${fmt[@]}" "$out/$name.wav" norm -3
  else
    sx -m "${parts[@]}" "${fmt[@]}" "$out/$name.wav" norm -3
  fi
}

# Pours: the board appends 1 to 5 to each prefix.
for i in 1 2 3 4 5; do
  pour "p_short_$i" 0.35 $((520 + i * 40))
  pour "p_mid$i" 0.6 $((440 + i * 35))
  pour "p_long$i" 0.9 $((360 + i * 30))
done

# Lifting a pipe: {0} the layers it holds (1 to 3), {1} a variant (1 to 3).
for n in 1 2 3; do
  for k in 1 2 3; do
    chirp "pingzi_up${n}_${k}" 0.12 $((500 + n * 120 + k * 30)) $((900 + n * 150 + k * 40))
  done
  chirp "pingzi_down$n" 0.12 $((900 + n * 120)) $((450 + n * 80))
done
chirp pingzi_up 0.12 700 1100
chirp pingzi_down 0.12 1000 500

# A full pipe: the plain chime and one per A/B variant.
notes pingzi_full 0.05 1046.5 1318.5 1568
notes pingzi_full1 0.05 1046.5 1318.5 1568
notes pingzi_full2 0.06 880 1108.7 1318.5
notes pingzi_full3 0.04 1174.7 1480 1760

sx -n "${fmt[@]}" "$out/waterBack.wav" synth 0.5 pinknoise lowpass 1500 fade p 0.4 0.5 0.05 reverse norm -4
sx -n "${fmt[@]}" "$out/duck_pour.wav" synth 0.12 square 900-1400 synth 0.12 sine amod 30 pad 0 0.05 repeat 1 norm -6
notes game_win 0.11 523.25 659.25 783.99 1046.5
notes game_entry 0.12 392 587.33
notes DC_newlevel 0.1 659.25 783.99 987.77
# A challenge day done: a bright run up to the octave, a bell on top.
notes DC_finishday 0.08 783.99 987.77 1174.7 1567.98 2349.3
notes game_fail 0.16 440 415.3 349.23
notes open_box 0.04 1318.5 1568 2093 2637
notes coin 0.07 1975.5 2637
notes prop_get 0.05 784 988 1175 1568
chirp ui_open 0.08 600 1200
# The shop's sign-in ladder: the bar rising to the next step, then the step's arrival.
notes signin_progress 0.07 587.33 739.99 880 1174.7
notes signin_card_pack 0.04 1568 2093 2637 3136

# Blockers coming off a pipe.
# The cloth: a soft falling swish.
sx -n "${fmt[@]}" "$out/cloth_unlock.wav" synth 0.45 pinknoise bandpass 900 600 fade q 0.02 0.45 0.3 norm -5
# The base: the lock clicks and rings open.
sx -n "${fmt[@]}" "$tmp/click.wav" synth 0.04 square 2400 fade q 0.001 0.04 0.03 vol 0.6
sx -n "${fmt[@]}" "$tmp/ring.wav" synth 0.4 pluck 1318.5 fade q 0.002 0.4 0.3 pad 0.05
sx -m "$tmp/click.wav" "$tmp/ring.wav" "${fmt[@]}" "$out/base_unlock.wav" norm -3
# The package: cardboard tearing, then a pop.
sx -n "${fmt[@]}" "$tmp/tear.wav" synth 0.3 whitenoise highpass 1500 tremolo 38 90 fade q 0.01 0.3 0.08 vol 0.5
sx -n "${fmt[@]}" "$tmp/pop.wav" synth 0.12 sine 700-220 fade q 0.002 0.12 0.08 pad 0.26
sx -m "$tmp/tear.wav" "$tmp/pop.wav" "${fmt[@]}" "$out/package_unlock.wav" norm -3
# The scroll: paper rolling up.
sx -n "${fmt[@]}" "$out/scroll_unlock.wav" synth 0.5 brownnoise highpass 300 tremolo 22 70 fade q 0.03 0.5 0.2 norm -5
# The short pipe's base: a crack and a low thud.
sx -n "${fmt[@]}" "$tmp/crack.wav" synth 0.08 whitenoise lowpass 3000 fade q 0.001 0.08 0.06
sx -n "${fmt[@]}" "$tmp/thud.wav" synth 0.3 sine 140-60 fade q 0.002 0.3 0.25 pad 0.04
sx -m "$tmp/crack.wav" "$tmp/thud.wav" "${fmt[@]}" "$out/short_base_break.wav" norm -3
# A link: the chain's padlock springs and the links clink apart.
notes link_unlock 0.06 2093 2637 1760
# A label: a sticker peeled off.
chirp label_unlock 0.14 700 1700
# The special levels: their opening fanfare, a step box opening on the
# limited-time bar and the limited-time level's time-up.
notes special_level_open 0.09 523.25 659.25 783.99 1046.5 1318.5
notes limited_box_open 0.045 1568 2093 2637 3136
notes limited_times_up 0.2 880 698.46 523.25 392
# A curtain key reaches its pipe's neck: a bright glint.
notes curtain_key_neck 0.05 2349 3136
# The key turns in the padlock: a click, then a rising chime.
sx -n "${fmt[@]}" "$tmp/kclick.wav" synth 0.05 square 1800 fade q 0.001 0.05 0.04 vol 0.6
sx -n "${fmt[@]}" "$tmp/kchime.wav" synth 0.35 pluck 1568 fade q 0.002 0.35 0.25 pad 0.06
sx -m "$tmp/kclick.wav" "$tmp/kchime.wav" "${fmt[@]}" "$out/curtain_unlock.wav" norm -3
# The curtain breaks open: cloth swept aside.
sx -n "${fmt[@]}" "$out/curtain_break.wav" synth 0.5 pinknoise bandpass 1400 900 fade q 0.02 0.5 0.35 norm -5
# A cheer: a quick rising arpeggio.
notes pipe_cheer 0.07 1046.5 1318.5 1568 2093
# A potion key swells, then lands in its counter.
chirp potion_key_zoom 0.18 500 1400
notes potion_key_hit 0.05 1760 2637
# The potion wall: the window's bottles showing, the prepare row sliding in,
# a tap on glass, a right bottle hopping, the wall scrolling down, a wrong
# bottle shattering, the right ones rattling and pouring into the book, the
# reward's flight and landing, the recipe bar filling, and a tap without keys.
notes potion_ui_show 0.06 523.25 659.25 783.99 1046.5
chirp potion_row_show 0.3 350 800
notes potion_bottle_click 0.03 2637
notes potion_bottle_jump 0.04 1568 2093
sx -n "${fmt[@]}" "$out/potion_wall_scroll.wav" synth 0.4 pinknoise bandpass 1200 600 fade q 0.05 0.4 0.2 norm -7
sx -n "${fmt[@]}" "$tmp/shard.wav" synth 0.25 whitenoise highpass 2500 fade q 0.001 0.25 0.22 vol 0.7
sx -n "${fmt[@]}" "$tmp/tinkle.wav" synth 0.3 pluck 3136 fade q 0.002 0.3 0.2 pad 0.04
sx -m "$tmp/shard.wav" "$tmp/tinkle.wav" "${fmt[@]}" "$out/potion_bottle_break.wav" norm -3
sx -n "${fmt[@]}" "$out/potion_bottle_shake.wav" synth 0.5 pinknoise bandpass 2200 900 tremolo 24 90 \
  fade q 0.02 0.5 0.2 norm -6
pour potion_bottle_pull 0.8 300
chirp potion_reward_fly 0.3 600 1800
notes potion_reward_hit 0.05 1318.5 1760 2637
notes potion_progress 0.07 659.25 783.99 987.77 1318.5
notes potion_not_enough 0.12 392 311.13

# The card pack window and the completion popups.
notes card_pack_ui_open 0.06 523.25 783.99 1046.5
chirp card_pack_show 0.25 300 700
sx -n "${fmt[@]}" "$out/card_pack_open.wav" synth 0.3 brownnoise highpass 900 fade q 0.005 0.3 0.15 norm -4
sx -n "${fmt[@]}" "$out/card_send.wav" synth 0.08 pinknoise bandpass 2500 800 fade q 0.003 0.08 0.05 norm -6
chirp card_flip_open 0.1 900 1600
chirp card_pack_fly 0.35 1200 500
notes card_arrive_collection 0.05 1568 2093
notes card_theme_reward 0.1 523.25 659.25 783.99 1046.5 1318.5
notes card_final_reward 0.12 392 523.25 659.25 783.99 1046.5 1318.5 1568

# The endless gift chain: a gift claimed, the chain moving up, the next lock opening.
notes endless_gift_buy 0.07 659.25 830.61 987.77 1318.5
sx -n "${fmt[@]}" "$out/endless_gift_move.wav" synth 0.45 pinknoise sinc 900-3200 fade q 0.05 0.45 0.25 norm -6
sx -n "${fmt[@]}" "$tmp/click.wav" synth 0.05 square 1800 fade q 0.001 0.05 0.04 vol 0.4
sx -n "${fmt[@]}" "$tmp/chime.wav" synth 0.4 pluck 1567.98 fade q 0.002 0.4 0.25 pad 0.06
sx -m "$tmp/click.wav" "$tmp/chime.wav" "${fmt[@]}" "$out/endless_gift_unlock.wav" norm -4

# The win streak: the bottle of points appears and flies into the bar, the
# ladder's rows roll by, the multiplier drawer slides out and back, the
# multiplier rises, and (in the give-up dialogs) it falls back to x1.
notes ws_bottle_spawn 0.05 1318.5 1760 2349.3
chirp ws_bottle_disappear 0.18 1500 500
sx -n "${fmt[@]}" "$out/ws_list_scroll.wav" synth 0.6 pinknoise bandpass 1400 500 tremolo 16 80 \
  fade q 0.05 0.6 0.25 norm -8
chirp ws_rate_expend 0.22 380 880
chirp ws_rate_retract 0.22 880 380
notes ws_rate_increase 0.07 1046.5 1318.5 1568 2093
notes rate_back 0.12 783.99 659.25 523.25 392

# Limited-time levels: a completed pipe swishes off the board and back, and
# its score token rises from the pipe and lands with a ding.
whoosh() {
  local name=$1 len=$2 from=$3 to=$4
  sx -n "${fmt[@]}" "$tmp/wn.wav" synth "$len" pinknoise bandpass 1100 700 fade q 0.03 "$len" 0.15 vol 0.5
  sx -n "${fmt[@]}" "$tmp/ws.wav" synth "$len" sine "$from"-"$to" fade q 0.02 "$len" 0.12 vol 0.3
  sx -m "$tmp/wn.wav" "$tmp/ws.wav" "${fmt[@]}" "$out/$name.wav" norm -5
}
whoosh pipe_move_out 0.35 900 300
whoosh pipe_move_in 0.4 300 800
chirp score_start 0.1 800 1700
notes score_end 0.05 1568 2349.3 3136

# The tower climb: the vine growing, the cat scrambling up, a node opening
# (a short chime, or a longer one with the checkpoint's plant unfolding),
# the apple swaying, and (in the give-up dialogs) the vine shrinking back
# while the cat slides down.
chirp tower_vine_grow 0.8 300 700
sx -n "${fmt[@]}" "$out/tower_cat_climb.wav" synth 0.9 pinknoise bandpass 900 400 tremolo 8 90 \
  fade q 0.05 0.9 0.2 norm -8
notes tower_node_open 0.06 1046.5 1568 2093
notes tower_node_open_grow 0.09 783.99 1046.5 1318.5 1568 2093
chirp tower_apple_sway 0.3 600 900
chirp tower_vine_fall 0.6 700 250
chirp tower_cat_fall 0.5 1200 300

# The journey: the bar rising towards a node, a small node's reward opening,
# a theme's card bursting open and its reward window popping up.
chirp journey_progress_raise 1.0 400 900
notes journey_prop_node 0.07 1046.5 1318.5 1568
notes journey_big_node 0.1 523.25 659.25 783.99 1046.5 1318.5
notes journey_theme_pop 0.08 783.99 1046.5 1318.5 1568 2093
# The race: the player's cat hopping up a rung, the fanfare of a step won,
# and (in the give-up dialogs) the player's row sliding down the ranks.
chirp race_cat_raise 0.25 500 1100
notes race_champion 0.08 1046.5 1318.5 1568 2093
chirp race_lose_level 0.6 900 260

# Music: a calm loop of plucked chords, 64 seconds: 32 bars of 2 s over an
# eight-chord round, a bass note on each bar and a pentatonic tune over the
# second and fourth eight bars. Every note rings out past the loop's end;
# that tail is laid over the loop's start, so the loop point has no click.
mrate=11025
mfmt=(-r "$mrate" -c 1 -e floating-point -b 32)
chords=("261.63 329.63 392" "220 261.63 329.63" "174.61 220 261.63" "196 246.94 293.66"
        "261.63 329.63 392" "164.81 196 246.94" "174.61 220 261.63" "196 246.94 293.66")
tune=(783.99 659.25 587.33 523.25 587.33 659.25 783.99 880 783.99 659.25 523.25 587.33 659.25 587.33 523.25 440
      523.25 587.33 659.25 783.99 880 783.99 659.25 587.33 523.25 440 392 440 523.25 587.33 523.25 523.25)
bars=()
for bar in $(seq 0 31); do
  set -- ${chords[$((bar % 8))]}
  root=$1
  parts=()
  sx -n "${mfmt[@]}" "$tmp/b${bar}_bass.wav" synth 2.6 pluck "$(echo "$root / 2" | bc -l)" fade q 0.01 2.6 1.6 vol 0.35
  parts+=("$tmp/b${bar}_bass.wav")
  for beat in 0 1 2 3; do
    hz=$(eval echo "\${$(( (beat % 3) + 1 ))}")
    sx -n "${mfmt[@]}" "$tmp/b${bar}_${beat}.wav" synth 1.4 pluck "$hz" fade q 0.005 1.4 0.9 vol 0.25 pad "$(echo "$beat * 0.5" | bc -l)"
    parts+=("$tmp/b${bar}_${beat}.wav")
  done
  section=$((bar / 8))
  if [ $((section % 2)) -eq 1 ]; then
    for half in 0 1; do
      hz=${tune[$(( (bar % 16) * 2 + half ))]}
      [ "$section" -eq 3 ] && hz=$(echo "$hz * 1.5" | bc -l)
      sx -n "${mfmt[@]}" "$tmp/b${bar}_t${half}.wav" synth 1.2 pluck "$hz" fade q 0.005 1.2 0.8 vol 0.22 pad "$(echo "$half * 1 + 0.25" | bc -l)"
      parts+=("$tmp/b${bar}_t${half}.wav")
    done
  fi
  mixed=()
  for p in "${parts[@]}"; do mixed+=(-v 1 "$p"); done
  sx -m "${mixed[@]}" "${mfmt[@]}" "$tmp/bar$bar.wav" pad "$((bar * 2))"
  bars+=(-v 1 "$tmp/bar$bar.wav")
done
sx -m "${bars[@]}" "${mfmt[@]}" "$tmp/music_long.wav"
sx "$tmp/music_long.wav" "$tmp/music_body.wav" trim 0 64
sx "$tmp/music_long.wav" "$tmp/music_tail.wav" trim 64
sx -m -v 1 "$tmp/music_body.wav" -v 1 "$tmp/music_tail.wav" -r "$mrate" -c 1 -b 16 "$out/mainbg1.wav" norm -3

# Every sound at one loudness (the music a little under the effects).
python3 "$(dirname "$0")/normalise.py" "$out"

echo "sounds written to $out"
