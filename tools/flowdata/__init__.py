"""Pieces of tools/gen_flow_data.py: the interface's blocks, the scenes, the prefabs, the
battlefields and their levels; outputs.py lists the files they make."""
