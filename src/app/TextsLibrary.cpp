// Anchor of the texts library, so it links before its first class exists.
