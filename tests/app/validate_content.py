#!/usr/bin/env python3
"""Validates content files against the schemas `inkconvoy schema DIR` writes, as an editor would.

    validate_content.py SCHEMA_DIR ASSET_DIR [FILE ...]

With no FILE, every .json under ASSET_DIR's Scenes, Prefabs and Configs is checked. Each problem is
printed as "FILE: JSON/PATH: message"; the exit status is 1 when there is any, else 0.
"""
import json
import pathlib
import sys

import jsonschema

# Which schema covers which content folder: the same mapping an editor's settings give.
SCHEMA_OF_FOLDER = {"Scenes": "scene.schema.json", "Prefabs": "template.schema.json", "Configs": "config.schema.json"}


def schema_for(asset_dir, file, schemas):
    folder = file.relative_to(asset_dir).parts[0]
    return schemas.get(SCHEMA_OF_FOLDER.get(folder, ""))


def main(argv):
    if len(argv) < 3:
        print(__doc__.strip(), file=sys.stderr)
        return 2
    schema_dir, asset_dir = pathlib.Path(argv[1]), pathlib.Path(argv[2]).resolve()
    schemas = {}
    for name in SCHEMA_OF_FOLDER.values():
        schema = json.loads((schema_dir / name).read_text())
        jsonschema.Draft202012Validator.check_schema(schema)
        schemas[name] = jsonschema.Draft202012Validator(schema)
    files = [pathlib.Path(f).resolve() for f in argv[3:]] or sorted(
        f for folder in SCHEMA_OF_FOLDER for f in (asset_dir / folder).rglob("*.json"))
    problems = 0
    for file in files:
        validator = schema_for(asset_dir, file, schemas)
        if validator is None:
            continue
        name = file.relative_to(asset_dir).as_posix()
        try:
            doc = json.loads(file.read_text())
        except ValueError as e:
            print(f"{name}: {e}")
            problems += 1
            continue
        # The deepest error of each branch says what is wrong where.
        for error in validator.iter_errors(doc):
            best = jsonschema.exceptions.best_match([error])
            path = "/".join(str(p) for p in best.absolute_path)
            print(f"{name}: /{path}: {best.message[:300]}")
            problems += 1
    print(f"{len(files)} files, {problems} problems", file=sys.stderr)
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
