#pragma once
// Where the driving template's endless pieces (traffic, road) measure "ahead" and "behind"
// from: the vehicle kit's chase camera, else the main camera, else the player vehicle;
// null when there is none. Driving runs along +z.

class Transform;

Transform* FindDrivingViewpoint();
