// Turns a spoken roll call ("everyone present except Ann and Tom who are late", "Ann late, Tom
// and Sam absent") into proposed attendance marks. It only proposes: nothing is saved until the
// teacher saves the register, and a name it cannot place is listed, never guessed.

export type AttendanceStatus = 'PRESENT' | 'LATE' | 'ABSENT' | 'EXCUSED';

export interface RollCallStudent {
  id: string;
  firstName?: string | null;
  lastName?: string | null;
}

export interface AttendanceIntent {
  studentId: string;
  status: AttendanceStatus;
  name: string;
}

export interface UnmatchedFragment {
  fragment: string;
  reason: 'not-found' | 'ambiguous';
  candidates?: RollCallStudent[];
}

export interface RollCallResult {
  intents: AttendanceIntent[];
  unmatched: UnmatchedFragment[];
}

const STATUS_WORDS: [string, AttendanceStatus][] = [
  ['present', 'PRESENT'],
  ['here', 'PRESENT'],
  ['in', 'PRESENT'],
  ['late', 'LATE'],
  ['absent', 'ABSENT'],
  ['away', 'ABSENT'],
  ['out', 'ABSENT'],
  ['excused', 'EXCUSED'],
];

// Longest first, equal lengths in table order (a stable sort keeps it).
const WORDS_LONGEST_FIRST = STATUS_WORDS.map(([word]) => word).sort((a, b) => b.length - a.length);
const STATUS_OF = new Map(STATUS_WORDS);
const ANY_STATUS = WORDS_LONGEST_FIRST.join('|');
const CLASS_STATUS = 'present|absent|late|excused';

const FIRST_STATUS_WORD = new RegExp(`\\b(${ANY_STATUS})\\b`);
const EXCEPTION_STATUS = new RegExp(
  `(?:\\b(?:who's|who is|who are|who)\\s+)?\\b(${ANY_STATUS})\\b`,
);
const WHOLE_CLASS = new RegExp(
  `\\b(?:everyone|everybody|all|the class)\\s+(?:(?:is|are)\\s+)?(${CLASS_STATUS})\\b(?:\\s+except\\s+(.*))?`,
);
const CLAUSE_BREAK = new RegExp(`,|(?<=\\b(?:${CLASS_STATUS}))\\s+and\\s+`);
const LINKING_VERBS = /\b(?:is|are|was|were)\b/g;

const clean = (text: string | null | undefined) => (text ?? '').trim().toLowerCase();

/** The first and last name, trimmed, lower case: how a spoken name is compared. */
export function nameKey(student: RollCallStudent): string {
  return `${student.firstName ?? ''} ${student.lastName ?? ''}`.trim().toLowerCase();
}

function displayName(student: RollCallStudent): string {
  return `${student.firstName ?? ''} ${student.lastName ?? ''}`.trim();
}

/** One student, several who could be meant, or nothing. */
export function matchStudentName(
  fragment: string,
  students: readonly RollCallStudent[],
): RollCallStudent | RollCallStudent[] | null {
  const n = clean(fragment);
  if (!n) return null;
  const exact = students.filter((s) => nameKey(s) === n);
  if (exact.length === 1) return exact[0];
  const prefixed = students.filter((s) => nameKey(s).startsWith(n));
  if (prefixed.length === 1) return prefixed[0];
  for (const field of ['firstName', 'lastName'] as const) {
    const same = students.filter((s) => clean(s[field]) === n);
    if (same.length === 1) return same[0];
    if (same.length > 1) return same;
  }
  if (prefixed.length > 1) return prefixed;
  return null;
}

/** The non-empty pieces of a list of names, cut at commas and at the word "and". */
export function splitNameList(text: string): string[] {
  return text
    .split(/,|\band\b/)
    .map((piece) => piece.trim())
    .filter((piece) => piece.length > 0);
}

const normalise = (text: string) => text.toLowerCase().replace(/\s+/g, ' ').trim();

/**
 * The sentences of a transcript, each read on its own so a later one can correct an earlier
 * ("Ann late. No, Ann absent."). A piece without a status word is no sentence of its own: the
 * transcriber put a stop inside it ("Tom. Late!"), so it joins the next.
 */
function sentencesOf(transcript: string): string[] {
  const sentences: string[] = [];
  let pending = '';
  for (const piece of transcript.split(/[.!?]+/).map(normalise)) {
    if (!piece) continue;
    pending = pending ? `${pending} ${piece}` : piece;
    if (FIRST_STATUS_WORD.test(pending)) {
      sentences.push(pending);
      pending = '';
    }
  }
  if (pending) sentences.push(pending);
  return sentences;
}

export function parseVoiceAttendance(
  transcript: string,
  students: readonly RollCallStudent[],
): RollCallResult {
  const intents: AttendanceIntent[] = [];
  const unmatched: UnmatchedFragment[] = [];

  const record = (student: RollCallStudent, status: AttendanceStatus) => {
    const earlier = intents.findIndex((intent) => intent.studentId === student.id);
    if (earlier >= 0) intents.splice(earlier, 1);
    intents.push({ studentId: student.id, status, name: displayName(student) });
  };

  // A name placed on one student, or listed as unmatched.
  const match = (fragment: string): RollCallStudent | null => {
    const found = matchStudentName(fragment, students);
    if (found === null) unmatched.push({ fragment, reason: 'not-found' });
    else if (Array.isArray(found))
      unmatched.push({ fragment, reason: 'ambiguous', candidates: found });
    else return found;
    return null;
  };

  const readSentence = (text: string): void => {
    const whole = WHOLE_CLASS.exec(text);
    if (whole) {
      const classStatus = STATUS_OF.get(whole[1])!;
      const setAside = new Set<string>();
      if (whole[2] !== undefined) {
        const exception = EXCEPTION_STATUS.exec(whole[2]);
        const exceptionStatus = exception ? STATUS_OF.get(exception[1])! : null;
        const names = exception ? whole[2].slice(0, exception.index).trim() : whole[2];
        for (const piece of splitNameList(names)) {
          const student = match(piece);
          if (!student) continue;
          setAside.add(student.id);
          // Excepted without a status of their own: their rows are left as they are, so the
          // exception never gives them the status they were excepted from.
          if (exceptionStatus) record(student, exceptionStatus);
        }
      }
      for (const student of students) {
        if (!setAside.has(student.id)) record(student, classStatus);
      }
      return;
    }

    const clauses = text
      .replace(/^mark\b\s*/, '')
      .split(CLAUSE_BREAK)
      .map((clause) => clause.trim())
      .filter((clause) => clause.length > 0);
    for (const clause of clauses) {
      const word = FIRST_STATUS_WORD.exec(clause);
      const names = word ? clause.slice(0, word.index).replace(LINKING_VERBS, '').trim() : '';
      if (!word || !names) {
        unmatched.push({ fragment: clause, reason: 'not-found' });
        continue;
      }
      const status = STATUS_OF.get(word[1])!;
      for (const piece of splitNameList(names)) {
        const student = match(piece);
        if (student) record(student, status);
      }
    }
  };

  // Sentences in the order spoken; a later mark for a student replaces an earlier one.
  for (const sentence of sentencesOf(transcript ?? '')) readSentence(sentence);
  return { intents, unmatched };
}
