// The screen pass's reading of a screen's text, without a window: each case a text and the
// fault the pass must (or must not) report for it.
import assert from 'node:assert/strict';
import { test } from 'node:test';
import { addressCaseFaults, screenTextFaults, toastFaults } from '../support/screenText.js';

const NAMES = ['Ngozi Eze', 'Chidi Okafor'];

const cases = [
  // Codes shown raw, and the capitals a screen shows on purpose.
  ['a status code', 'Status PARTIALLY_PAID', /code word shown raw: PARTIALLY_PAID/],
  ['a short code with an underscore', 'Type A_B', /code word shown raw: A_B/],
  ['a role code of capitals alone', 'Role LIBRARIAN', /code word shown raw: LIBRARIAN/],
  ['a type code after a word', 'Type INTERNAL', /code word shown raw: INTERNAL/],
  ['known abbreviations', 'JSS 1 A · CASS · PDF · QR code · SMS · GPS · NFC · ISBN', null],
  ['a three-letter abbreviation', 'Export CSV', null],
  ['a licence number', 'Licence TRCN-2231', null],
  ['a heading worded in capitals', 'INTERHOUSE SPORTS', null],
  ['a code beside such a heading', 'INTERHOUSE SPORTS · HOUSE_CAPTAIN', /HOUSE_CAPTAIN/],
  ['the exam banner', '⏰ EXAMS IN 3 DAYS', null],
  ['a stress worded in capitals', "a few points from the student's HOUSE. Never", null],
  ['the same word as a code', 'Team HOUSE', /code word shown raw: HOUSE/],
  ['days in capitals outside the banner', 'MONDAY', /code word shown raw: MONDAY/],
  ['words in title case', 'Partially paid', null],
  // Record ids in any form.
  ['a 24-hex id', 'Opened 65f0c3a1b2c3d4e5f6a7b8c9', /record id 65f0c3a1b2c3d4e5f6a7b8c9/],
  ['a UUID', 'Ref 0b7e2c1a-5d4f-4e3b-9a8c-1d2e3f4a5b6c', /record id 0b7e2c1a-5d4f/],
  ['an id cut short', 'Teacher ad47aadc…', /record id ad47aadc…/],
  ['a debugging key line', 'classId: 71c3', /record id classId: 71c3/],
  ['a short hex word is no id', 'Cafe facade', null],
  // Names.
  ['a lower-cased name', 'Paid by chidi okafor', /"Chidi" in lower case/],
  ['a lower-cased surname alone', 'Okafor, ngozi', /"Ngozi" in lower case/],
  ['a name as stored', 'Paid by Chidi Okafor', null],
  ['a name in an e-mail address', 'ngozi.eze@school.test', null],
  ['a name in a file name', 'report-chidi-okafor.pdf', null],
  // Leftovers of a missing value.
  ['empty brackets', 'Chidi Okafor ()', /empty brackets "Chidi Okafor \(\)"/],
  ['empty brackets with a space', 'Bola ( )', /empty brackets/],
  ['brackets with a value', 'Chidi Okafor (JSS 1 A)', null],
  // What the pass read before.
  ['a stored date', 'Due 2026-09-07', /a date not in the one date form: 2026-09-07/],
  ['developer text', 'Value: undefined', /developer text "undefined"/],
];

for (const [name, text, expected] of cases) {
  test(name, () => {
    const found = screenTextFaults(text, { names: NAMES }).join('\n');
    if (expected) assert.match(found, expected);
    else assert.equal(found, '');
  });
}

test('a code set in capitals by a style is read from the text as written', () => {
  assert.deepEqual(screenTextFaults('LAB TECHNICIAN', { raw: 'Lab technician' }), []);
  assert.match(
    screenTextFaults('Lab technician', { raw: 'LAB_TECHNICIAN' }).join(''),
    /LAB_TECHNICIAN/,
  );
});

test('a name shown in capitals is not a lower-cased one', () => {
  assert.deepEqual(screenTextFaults('NGOZI EZE', { raw: 'Ngozi Eze', names: NAMES }), []);
});

test('an e-mail address shown in another case than written is a fault', () => {
  const address = 'head@school.test';
  assert.deepEqual(addressCaseFaults('Hill Top · head@school.test', [address]), []);
  assert.deepEqual(addressCaseFaults('Hill Top · Head@school.test', [address]), [
    'the address "head@school.test" shown as "Head@school.test"',
  ]);
  assert.deepEqual(addressCaseFaults('No address here', [address]), []);
});

test('a toast whose mark runs into its text is a fault', () => {
  assert.deepEqual(toastFaults(['Saved locally', '\nFetching reports…', 'images uploaded']), []);
  assert.deepEqual(toastFaults(['iFetching reports…', '!Check the dates']), [
    'a toast reads "iFetching reports…": its mark runs into the text',
    'a toast reads "!Check the dates": its mark runs into the text',
  ]);
});
