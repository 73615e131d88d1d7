"""Scripted cameras. A camera that a script creates is its own: it is
destroyed when the script stops, and the game's camera comes back."""
from __future__ import annotations

from . import ownership, turn
from .entity import ROTATION_ORDER
from .handle import Handle, flag, number, vector
from .natives import (CREATE_CAM_WITH_PARAMS, DESTROY_CAM, DOES_CAM_EXIST, GET_CAM_COORD, GET_CAM_ROT,
                      IS_CAM_ACTIVE, RENDER_SCRIPT_CAMS, SET_CAM_ACTIVE, SET_CAM_COORD, SET_CAM_ROT)
from .vector import Vector3

CAMERA_KIND = "DEFAULT_SCRIPTED_CAMERA"
FIELD_OF_VIEW = 50.0


class Camera(Handle):
    """A scripted camera. Setting `active` to True shows the game through it;
    False (or destroy()) gives the view back to the game's camera."""
    __slots__ = ()
    _exists_native = staticmethod(DOES_CAM_EXIST)

    @property
    def position(self) -> Vector3:
        return GET_CAM_COORD(self._live())

    @position.setter
    def position(self, value: Vector3) -> None:
        x, y, z = vector(value, "Camera.position")
        SET_CAM_COORD(self._live(), x, y, z)

    @property
    def rotation(self) -> Vector3:
        """Pitch (x), roll (y) and yaw (z), in degrees."""
        return GET_CAM_ROT(self._live(), ROTATION_ORDER)

    @rotation.setter
    def rotation(self, value: Vector3) -> None:
        x, y, z = vector(value, "Camera.rotation")
        SET_CAM_ROT(self._live(), x, y, z, ROTATION_ORDER)

    @property
    def active(self) -> bool:
        return bool(IS_CAM_ACTIVE(self._live()))

    @active.setter
    def active(self, value: bool) -> None:
        handle = self._live()
        SET_CAM_ACTIVE(handle, flag(value, "Camera.active"))
        RENDER_SCRIPT_CAMS(value, False, 0, True, False)

    def destroy(self) -> None:
        """Destroys the camera (the game's camera shows again if it was
        active); safe to call twice."""
        turn.check()
        ownership.disown("camera", self._handle)
        if DOES_CAM_EXIST(self._handle):
            if IS_CAM_ACTIVE(self._handle):
                RENDER_SCRIPT_CAMS(False, False, 0, True, False)
            DESTROY_CAM(self._handle, False)

    _release = destroy


def create_camera(position: Vector3, rotation: Vector3, fov: float = FIELD_OF_VIEW) -> Camera:
    """A new scripted camera, not active yet; it belongs to the calling script."""
    x, y, z = vector(position, "position")
    rx, ry, rz = vector(rotation, "rotation")
    fov = number(fov, "fov")
    turn.check()
    camera = Camera(CREATE_CAM_WITH_PARAMS(CAMERA_KIND, x, y, z, rx, ry, rz, fov, False, ROTATION_ORDER))
    if camera.handle:
        ownership.adopt("camera", camera.handle, camera)
    return camera
