import { describe, expect, it } from 'vitest';
import { cardFields, cardLine, reportedByText, studentNameOf } from './disciplinaryCards';

describe('a disciplinary record card', () => {
  it('reads the title, the term (or "No term") and the day', () => {
    expect(
      cardLine({
        id: 'a',
        title: 'Fighting',
        term: { name: 'Second Term' },
        date: '2026-02-03T00:00:00.000Z',
      }),
    ).toBe('Fighting · Second Term · 2026-02-03');
    expect(
      cardLine({ id: 'a', title: 'Fighting', term: null, date: '2026-02-03T00:00:00.000Z' }),
    ).toBe('Fighting · No term · 2026-02-03');
  });

  it.each([
    [{ id: 's1', model: 'School' }, 'School admin'],
    [
      { id: 't1', model: 'Staff', firstName: 'ngozi', lastName: 'bello', title: 'Mrs' },
      'Mrs Ngozi Bello',
    ],
    [null, null],
  ])('names the reporter %j', (by, text) => {
    expect(reportedByText(by)).toBe(text);
  });

  it('leaves out empty texts and witnesses, and names an unknown student', () => {
    const fields = cardFields({
      id: 'a',
      category: 'ACADEMIC_INTEGRITY',
      description: '  ',
      actionTaken: 'Detention',
      resolution: null,
      witnesses: '["Ada","","Musa"]',
      parentNotified: 0,
      reportedBy: { id: 's', model: 'School' },
    });
    expect(fields).toEqual([
      ['Category', 'Academic Integrity'],
      ['Action taken', 'Detention'],
      ['Witnesses', 'Ada, Musa'],
      ['Parent notified', 'No'],
      ['Reported by', 'School admin'],
    ]);
    expect(cardFields({ id: 'b', witnesses: [], parentNotified: true }).map((f) => f[0])).toEqual([
      'Parent notified',
    ]);
    expect(studentNameOf({ id: 'a', student: null })).toBe('Unknown student');
    expect(studentNameOf({ id: 'a', student: { firstName: 'ada', lastName: 'obi' } })).toBe(
      'Ada Obi',
    );
  });
});
