# shellcheck shell=bash
# The menus of the desktops' own programs, the tests compare the window's with, in one place:
# read off KMines under KWin 5.27 (Breeze Light and Breeze Dark) and GNOME Calculator 43
# (libadwaita 1.2) under mutter 43, light and with color-scheme 'prefer-dark'. An item's
# height and the room between the popup's frame and its items in pixels, the popup's colour
# and a highlighted item's, six hex digits each. Source it.
# shellcheck disable=SC2034 # read by the tests that source it
breeze_menu_item=26 breeze_menu_room=3
breeze_light_menu_popup=f4f5f5 breeze_light_menu_highlight=bcdff1
breeze_dark_menu_popup=26292d breeze_dark_menu_highlight=2d5165
gnome_menu_item=32 gnome_menu_room=6
gnome_light_menu_popup=ffffff gnome_light_menu_highlight=ebebeb
gnome_dark_menu_popup=383838 gnome_dark_menu_highlight=4c4c4c
