// Keeps vantor_game a valid library while the game folder fills up.
