"""A station as the lister reads --at: a Maidenhead locator's centre or LAT,LON[,ALT]."""
from skyfield.api import wgs84


def station_of(text):
    if "," in text:
        parts = [float(x) for x in text.split(",")]
        return wgs84.latlon(parts[0], parts[1], elevation_m=parts[2] if len(parts) > 2 else 0.0)
    longitude, latitude, width, height = -180.0, -90.0, 360.0, 180.0
    for pair in range(len(text) // 2):
        a, b = text[2 * pair].upper(), text[2 * pair + 1].upper()
        if pair % 2:
            divisions, x, y = 10, int(a), int(b)
        else:
            divisions, x, y = (18 if pair == 0 else 24), ord(a) - 65, ord(b) - 65
        width, height = width / divisions, height / divisions
        longitude, latitude = longitude + x * width, latitude + y * height
    return wgs84.latlon(latitude + height / 2, longitude + width / 2)
