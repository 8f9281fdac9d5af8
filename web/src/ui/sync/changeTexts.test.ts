import { describe, expect, it } from 'vitest';
import {
  attentionLabel,
  changeMode,
  differingFields,
  fieldLabel,
  fieldValue,
  operationLabel,
  payloadWithChoices,
  recordTitle,
  changeTitle,
  sentLabel,
} from './changeTexts';

describe('how a change is named', () => {
  it.each([
    ['create', 'New'],
    ['update', 'Edited'],
    ['delete', 'Deleted'],
    ['merge', 'merge'],
  ])('operation %s reads "%s"', (op, label) => expect(operationLabel(op)).toBe(label));

  it.each([
    ['CONFLICT', 'Changed elsewhere', 'On the server'],
    ['REJECTED', 'Refused', 'On the server'],
    ['DELETED', 'Deleted elsewhere', 'On the server'],
    [null, 'Keeps failing', 'On the server'],
    ['MERGED', 'Keeps failing', 'Sent with a later edit'],
    ['CANCELLED', 'Keeps failing', 'Never needed: made and removed here'],
  ])('kind %s reads "%s" / "%s"', (kind, attention, sent) => {
    expect(attentionLabel(kind)).toBe(attention);
    expect(sentLabel(kind)).toBe(sent);
  });

  it.each([
    [{ firstName: 'Ama', lastName: 'Mensah', name: 'x' }, 'Ama Mensah'],
    [{ name: '<b>Form 2</b> ' }, 'Form 2'],
    [{ subject: { name: 'Physics' } }, 'Physics'],
    [{ description: 'a'.repeat(70) }, `${'a'.repeat(57)}…`],
    [{ date: '2026-03-01T00:00:00' }, '01 Mar 2026'],
    [{ amount: 4 }, null],
  ])('%j is titled %s', (payload, title) => expect(recordTitle(payload)).toBe(title));

  it.each([
    ['lesson_notes', { weekNumber: 2, content: '<p></p>' }, 'Lesson note, week 2'],
    [
      'weekly_reports',
      { weekEnd: '2026-10-09T00:00:00.000Z' },
      'Weekly report, week ending 09 Oct 2026',
    ],
    ['attendance', { date: '2026-10-05T00:00:00.000Z' }, '05 Oct 2026'],
    ['subjects', null, 'Subject'],
    ['class_sections', { section: 'B' }, 'B'],
  ])('a change of %s %j is listed as %s', (store, payload, title) =>
    expect(changeTitle(store, payload)).toBe(title),
  );

  it('titles a change without a payload from the server copy', () => {
    expect(recordTitle(null, { title: 'Sports day' })).toBe('Sports day');
  });

  it.each([
    ['classSectionId', 'Class section'],
    ['subjectIds', 'Subjects'],
    ['first_name', 'First name'],
    ['dateOfBirth', 'Date of birth'],
  ])('field %s is labelled "%s"', (field, label) => expect(fieldLabel(field)).toBe(label));

  it.each([
    [null, '—'],
    ['', '—'],
    [true, 'Yes'],
    [false, 'No'],
    [{ id: 'abcdef123456', name: 'x' }, '123456'],
    [{ a: 'x'.repeat(100) }, `${JSON.stringify({ a: 'x'.repeat(100) }).slice(0, 77)}…`],
    ['<p>Hi</p>', 'Hi'],
    ['2026-03-01T10:30:00', '1 Mar 2026, 10:30'],
    [42, '42'],
  ])('value %j shows as %s', (value, text) => expect(fieldValue(value)).toBe(text));
});

describe('settling a conflict', () => {
  it('sees no difference when only hidden fields differ', () => {
    const mine = { id: 'r1', name: 'Form 2', updatedAt: '2026-03-01', version: 2 };
    const theirs = { id: 'r1', name: 'Form 2', updatedAt: '2026-03-02', version: 3 };
    expect(differingFields(mine, theirs)).toEqual([]);
  });

  it('sees no difference between empty, null and absent', () => {
    const mine = { id: 'r1', name: 'Form 2', room: null, notes: '' };
    const theirs = { id: 'r1', name: 'Form 2' };
    expect(differingFields(mine, theirs)).toEqual([]);
    expect(differingFields({ room: null }, { room: 'B4' })).toEqual(['room']);
  });

  it("keeps the user's fields except those chosen from the server", () => {
    const mine = { name: 'Form 2A', capacity: 40, room: 'B4' };
    const theirs = { name: 'Form 2B', capacity: 35 };
    expect(differingFields(mine, theirs)).toEqual(['name', 'capacity', 'room']);
    expect(
      payloadWithChoices(mine, theirs, { name: "Server's", capacity: 'Yours', room: "Server's" }),
    ).toEqual({ name: 'Form 2B', capacity: 40, room: null });
  });

  it.each([
    ['pending', null, 'WAITING'],
    ['syncing', null, 'WAITING'],
    ['failed', 'CONFLICT', 'CONFLICT'],
    ['failed', 'REJECTED', 'REJECTED'],
    ['failed', 'DELETED', 'DELETED'],
    ['failed', 'TRANSIENT', 'FAILING'],
    ['failed', null, 'FAILING'],
  ])('%s with kind %s is settled as %s', (status, kind, mode) => {
    expect(changeMode(status, kind)).toBe(mode);
  });
});
