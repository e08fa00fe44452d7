// Placeholder translation unit; the real backends replace it.
