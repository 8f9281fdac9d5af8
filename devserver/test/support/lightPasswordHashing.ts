// The servers these tests start hold nothing but fixtures: their password hashes cost little.
import { setLightPasswordHashing } from '../../src/auth/password.js';

setLightPasswordHashing(true);
