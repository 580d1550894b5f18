"""Finding an object in a scene's tree: by name among siblings, by id anywhere below."""


def find_object(objects, name):
    for o in objects:
        if o.get("name") == name:
            return o
    raise KeyError(name)


def find_id(objects, id):
    for o in objects:
        if o.get("id") == id:
            return o
        found = find_id(o.get("children", []), id)
        if found:
            return found
    return None
