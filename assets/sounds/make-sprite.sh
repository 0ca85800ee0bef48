#!/usr/bin/env bash
# Makes the app's one sound file, sprite.mp3, and its cue map, sprite.json.
# Card sounds are synthesised with sox; the spoken lines come from espeak-ng's
# Vietnamese voice, warmed up and fitted into their slots with sox.
#
# Run it by hand after changing a cue; both outputs are committed.
set -euo pipefail
cd "$(dirname "$0")"
for tool in sox espeak-ng; do
    command -v "$tool" >/dev/null || { echo "make-sprite: $tool is missing (scripts/install-deps.sh)" >&2; exit 1; }
done

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
RATE=44100
fmt=(-r $RATE -c 1 -b 16)

# name start duration (milliseconds) kind text
cues=(
    "1|0|433|say|một"
    "2|633|505|say|hai"
    "3|1337|505|say|ba"
    "4|2041|397|say|bốn"
    "5|2637|469|say|năm"
    "an|3305|303|say|ăn"
    "an_cho_so|3808|973|say|ăn cho sợ"
    "an_gi_danh_nay_chang_may_ma_u|4980|2320|say|ăn gì đánh nấy, chẳng may mà ù"
    "day_roi|7499|1045|say|đây rồi"
    "het_gio_an|8743|865|say|hết giờ ăn"
    "sound_an|9807|335|fx|take"
    "sound_boc|10342|138|fx|draw"
    "sound_danh|10679|116|fx|slap"
    "sound_xoe|10995|633|fx|spread"
    "thong|11828|613|say|thông"
    "thu_mot_con_xem_sao|12640|1139|say|thử một con xem sao"
    "u|13978|470|say|ù"
    "u_roi|14647|1071|say|ù rồi"
    "vao_ga_di|15918|1153|say|vào gà đi"
    "your_turn|17270|542|fx|turn"
)

seconds() { awk -v ms="$1" 'BEGIN { printf "%.3f", ms / 1000 }'; }

# One short burst of filtered noise over a low knock: a card hitting felt.
card_hit() { # out length_ms highpass gain
    sox -n "${fmt[@]}" "$work/n.wav" synth "$(seconds "$2")" pinknoise fade q 0.002 "$(seconds "$2")" "$(seconds $(( $2 * 8 / 10 )))" \
        highpass "$3" lowpass 7000 gain -3
    sox -n "${fmt[@]}" "$work/k.wav" synth 0.05 sine 140:90 fade q 0.001 0.05 0.045 gain -9
    sox -G -m "$work/n.wav" "$work/k.wav" "$1" gain "$4"
}

make_fx() { # kind out
    case "$1" in
        slap) card_hit "$2" 110 900 -1 ;;
        draw)
            sox -n "${fmt[@]}" "$2" synth 0.13 pinknoise fade q 0.01 0.13 0.09 highpass 2500 lowpass 9000 \
                bend 0,400,0.1 gain -6 ;;
        take)
            sox -n "${fmt[@]}" "$work/s.wav" synth 0.22 pinknoise fade q 0.03 0.22 0.12 highpass 1800 lowpass 8000 gain -9
            card_hit "$work/h.wav" 90 700 -2
            sox "$work/s.wav" "$work/h.wav" "$2" ;;
        spread)
            # A riffle: card clicks that speed up, then settle.
            local parts=()
            for gap in 70 60 52 45 40 36 33 30 28 26 25 24; do
                card_hit "$work/c$gap.wav" 18 2200 -8
                sox "$work/c$gap.wav" "$work/g$gap.wav" pad 0 "$(seconds $(( gap - 18 )))"
                parts+=("$work/g$gap.wav")
            done
            sox -G "${parts[@]}" "$2" reverb 15 gain -n -3 ;;
        turn)
            # Two bell notes, a fifth apart.
            sox -n "${fmt[@]}" "$work/b1.wav" synth 0.5 sine 880 sine 1760 remix 1,2 fade q 0.005 0.5 0.45 gain -12
            sox -n "${fmt[@]}" "$work/b2.wav" synth 0.42 sine 1318.5 sine 2637 remix 1,2 fade q 0.005 0.42 0.38 gain -12
            sox "$work/b2.wav" "$work/b2d.wav" pad 0.12
            sox -G -m "$work/b1.wav" "$work/b2d.wav" "$2" reverb 25 gain -n -7 ;;
    esac
}

make_say() { # text out
    espeak-ng -v vi -s 165 -p 45 -a 180 -w "$work/tts.wav" "$1"
    sox -G "$work/tts.wav" "${fmt[@]}" "$2" gain -6 silence 1 0.01 0.5% reverse silence 1 0.01 0.5% reverse \
        highpass 90 lowpass 7500 bass +3 reverb 12 gain -n -2
}

parts=()
json='{"resources":["sprite.mp3"],"spritemap":{'
sep=""
pos=0
for entry in "${cues[@]}"; do
    IFS='|' read -r name start dur kind text <<< "$entry"
    if (( start > pos )); then
        sox -n "${fmt[@]}" "$work/gap_$name.wav" trim 0 "$(seconds $(( start - pos )))"
        parts+=("$work/gap_$name.wav")
    fi
    raw="$work/raw_$name.wav"
    if [ "$kind" = say ]; then make_say "$text" "$raw"; else make_fx "$text" "$raw"; fi
    # Fit the cue into its slot: speed up a line that is too long, pad the rest.
    len=$(soxi -D "$raw")
    slot=$(seconds $(( dur - 15 )))
    if awk -v a="$len" -v b="$slot" 'BEGIN { exit !(a > b) }'; then
        sox "$raw" "$work/t_$name.wav" tempo -s "$(awk -v a="$len" -v b="$slot" 'BEGIN { printf "%.4f", a / b }')"
        raw="$work/t_$name.wav"
    fi
    sox "$raw" "$work/cue_$name.wav" pad 0 "$(seconds "$dur")" trim 0 "$(seconds "$dur")" fade q 0 -0 0.012
    parts+=("$work/cue_$name.wav")
    pos=$(( start + dur ))
    json+="$sep\"$name\":{\"start\":$start,\"duration\":$dur}"
    sep=","
done
# A short tail so that the last cue is never cut by the decoder.
sox -n "${fmt[@]}" "$work/tail.wav" trim 0 0.3
parts+=("$work/tail.wav")

sox "${parts[@]}" "$work/sprite.wav"
sox "$work/sprite.wav" -C 128 sprite.mp3
echo "$json}}" > sprite.json
echo "sprite.mp3: $(soxi -D sprite.mp3) s"
