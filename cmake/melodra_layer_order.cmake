# The layers of the product, from the bottom. A target links only its own layer and the layers
# below; a new target gets its place here (CONTRIBUTING.md shows the picture).
melodra_layer(foundation melodra_common_shared melodra_common melodra_alphabet filedialog
              tonegen tonegen_abi bufwrite bufwrite_abi mdr2wav_strokes_abi
              melodra_sound_abi)
melodra_layer(scale melodra_scale)
melodra_layer(thaalam melodra_thaalam melodra_strokes)
melodra_layer(compiler melodra_compiler)
melodra_layer(synthlink melodra_synthlink)
melodra_layer(playback melodra_playback melodra_sound_devices)
melodra_layer(wavexport melodra_wavexport)
melodra_layer(workspace melodra_workspace)
melodra_layer(features melodra_player melodra_contour melodra_singalong melodra_edittools
              melodra_gamakamhelp melodra_talakeeper melodra_speedpractice
              melodra_practice ornalint_core)
melodra_layer(views melodra_common_view filedialog_view melodra_scale_view melodra_thaalam_view
              melodra_playback_view melodra_wavexport_view melodra_workspace_view
              melodra_edittools_view melodra_gamakamhelp_view melodra_contour_view
              melodra_singalong_view melodra_talakeeper_view
              melodra_speedpractice_view melodra_practice_view ornalint_view)
melodra_layer(programs melodra ornalint mdr2wav mdr2wav_core mdr2wav_strokes melodra_sound
              soundgen icongen
              picturegen)
