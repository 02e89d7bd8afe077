# shellcheck shell=bash
# GNOME's colours the Wayland tests compare the window with, in one place: read off GNOME's own
# programs in the same nested mutter with the settings portal (GNOME Calculator 43, libadwaita
# 1.2), light, with color-scheme 'prefer-dark' and with high-contrast. Source it; each is six
# hex digits.
# shellcheck disable=SC2034 # read by the tests that source it
gnome_header_light=ebebeb gnome_header_light_unfocused=fafafa
gnome_header_dark=303030 gnome_header_dark_unfocused=242424
# The line along the header bar's bottom, and the top of a round button (its fill, or in high
# contrast the ring round it), focused.
gnome_header_light_shade=cbcbcb gnome_button_light_top=d9d9d9
gnome_header_high_contrast=ebebeb gnome_header_high_contrast_shade=525252
gnome_button_high_contrast_top=828282
