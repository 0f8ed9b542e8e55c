# Sourced by the benchmarks that sing takes (after bench/benchpulse.sh, in ROOT): the test
# server's default sink and source become the speakers (the program plays into the null sink
# "speakers", the singer listens to its monitor) and the null sink "mic" (the singer sings
# into it, the program records its monitor). Both monitors are kept read, so that the sinks
# render in small blocks.
pactl load-module module-null-sink sink_name=speakers >/dev/null
pactl load-module module-null-sink sink_name=mic >/dev/null
pactl load-module module-loopback source=speakers.monitor sink=discard latency_msec=20 >/dev/null
pactl load-module module-loopback source=mic.monitor sink=discard latency_msec=20 >/dev/null
pactl set-default-sink speakers
pactl set-default-source mic.monitor
bash tests/support/nullsinkready.sh speakers
bash tests/support/nullsinkready.sh mic
