"""Pieces of tools/gen_models.py: the file writer, shapes, textures, the rig and the models."""
