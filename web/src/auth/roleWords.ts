// How the sign-in and sign-up pages name each role: in the person's words, never the route
// keys ("non-teaching-staff", "non-teaching") those pages are reached by.
interface RoleWords {
  /** The heading's word: "Non-Teaching Staff Login". */
  title: string;
  /** Who the person is: "You are not a teacher?". */
  person: string;
}

const STAFF: RoleWords = { title: 'Non-Teaching Staff', person: 'non-teaching staff' };

const WORDS: Readonly<Record<string, RoleWords>> = {
  admin: { title: 'Admin', person: 'an admin' },
  teacher: { title: 'Teacher', person: 'a teacher' },
  'non-teaching-staff': STAFF,
  'non-teaching': STAFF,
};

/** The words of a role key; an administrator's for a key the pages do not know. */
export function roleWords(key: string): RoleWords {
  return Object.hasOwn(WORDS, key) ? WORDS[key] : WORDS.admin;
}
