import { describe, expect, it } from 'vitest';
import { storeFailureText, unstoredRecord, unstoredText } from './unstoredRecords';

describe('a pulled record this computer cannot store', () => {
  it.each([
    [
      'subjects',
      { id: 's2', name: 'Mathematics' },
      'UNIQUE constraint failed: subjects.school_id, subjects.name (code 19)',
      'Subject "Mathematics": another subject has this name',
      'duplicate',
    ],
    [
      'students',
      { id: 'p2', firstName: 'Twin', lastName: 'Two' },
      'UNIQUE constraint failed: students.student_id',
      'Student "Twin Two": another student has this student id',
      'duplicate',
    ],
    // The table's key column holds the name as the key compares it: the refusal names the name.
    [
      'subjects',
      { id: 's3', name: 'mathematics ' },
      'UNIQUE constraint failed: subjects._key_name (code 2067)',
      'Subject "mathematics": another subject has this name',
      'duplicate',
    ],
    [
      'duty_rosters',
      { id: 'd1', staffId: 't1' },
      'missing required fields: wardId, date',
      "Hostel duty roster: the server's copy has no ward id or date",
      'incomplete',
    ],
    [
      'lesson_notes',
      { id: 'n1', weekNumber: 2 },
      'NOT NULL constraint failed: lesson_notes.class_section_id (code 1299)',
      "Lesson note, week 2: the server's copy has no class section id",
      'incomplete',
    ],
    [
      'students',
      { id: 'p3', firstName: 'Esi' },
      'table students has no column named nickname',
      'Student "Esi": this computer has no place for its nickname',
      'other',
    ],
    [
      'classes',
      { id: 'c1', name: 'JSS 1' },
      'something else went wrong',
      'Class "JSS 1": this computer can\'t store it as the server sent it',
      'other',
    ],
  ])('%s %j refused with %s reads %s', (store, record, raw, reason, kind) => {
    expect(unstoredRecord(store, record, raw)).toEqual({ id: record.id, reason, kind });
  });

  it('tells the store what puts it right, in words, naming the records', () => {
    const maths = unstoredRecord(
      'subjects',
      { id: 's2', name: 'Mathematics' },
      'UNIQUE constraint failed: subjects.school_id, subjects.name (code 19)',
    );
    const text = unstoredText('subjects', [maths]);
    expect(text).toBe(
      'Subject "Mathematics": another subject has this name. Rename or remove one of the two subjects on the server (the administrator can). The next sync then brings it here; everything else is stored.',
    );
    const many = ['A', 'B', 'C', 'D', 'E'].map((name) =>
      unstoredRecord('subjects', { id: name, name }, 'UNIQUE constraint failed: subjects.name'),
    );
    expect(unstoredText('subjects', many)).toMatch(
      /"C": another subject has this name \(and 2 more\)\./,
    );
  });

  it.each([
    ['UNIQUE constraint failed: subjects.school_id, subjects.name (code 19)', false],
    ['missing required fields: wardId, date', false],
    ['SQLITE_BUSY: database is locked', false],
    ['A subject named Mathematics already exists.', true],
    ['No connection to the school server.', true],
  ])('a store failure %s is shown as it is: %s', (message, asIs) => {
    const shown = storeFailureText(message);
    expect(shown === message).toBe(asIs);
    expect(shown).not.toMatch(/constraint|required fields|SQLITE/);
  });
});
