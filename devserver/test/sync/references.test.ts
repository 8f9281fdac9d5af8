import { describe, expect, it } from 'vitest';
import { rewriteReferences } from '../../src/sync/references.js';

const REAL = '0123456789abcdef01234567';
const lookup = (t: string) => (t === 'temp_known' ? REAL : null);

describe('temporary-id references in a pushed record', () => {
  it.each([
    [
      'a mapped reference',
      'class_sections',
      { class: 'temp_known' },
      { ok: true, data: { class: REAL } },
    ],
    [
      'an <x>Ids list',
      'clubs',
      { memberIds: [REAL, 'temp_known'] },
      { ok: true, data: { memberIds: [REAL, REAL] } },
    ],
    [
      'a leftover <x>Id field',
      'rooms',
      { wardId: 'temp_known' },
      { ok: true, data: { wardId: REAL } },
    ],
    [
      'free text under a reference name',
      'disciplinary_records',
      { reportedBy: 'Mrs. Eze' },
      { ok: true, data: { reportedBy: 'Mrs. Eze' } },
    ],
    [
      "a student's admission number",
      'students',
      { studentId: 'STU001' },
      { ok: true, data: { studentId: 'STU001' } },
    ],
    [
      "a student's admission number as older clients send it",
      'students',
      { student: 'STU001' },
      { ok: true, data: { student: 'STU001' } },
    ],
    ['the school', 'events', { school: 'local' }, { ok: true, data: { school: 'local' } }],
    [
      "a vehicle movement's event code",
      'vehicle_movements',
      { event: 'DEPARTURE' },
      { ok: true, data: { event: 'DEPARTURE' } },
    ],
    [
      "an exam's school event",
      'exams',
      { event: 'temp_known' },
      { ok: true, data: { event: REAL } },
    ],
    ['a server id', 'attendance', { student: REAL }, { ok: true, data: { student: REAL } }],
  ])('keeps or rewrites %s', (_label, store, data, expected) => {
    expect(rewriteReferences(store, data, lookup)).toEqual(expected);
  });

  it.each([
    ['an unmapped reference', { class: 'temp_unknown' }, 'class'],
    ['an unmapped id in a list', { studentIds: [REAL, 'local_9'] }, 'studentIds'],
  ])('waits on %s', (_label, data, field) => {
    expect(rewriteReferences('class_sections', data, lookup)).toMatchObject({ ok: false, field });
  });
});
