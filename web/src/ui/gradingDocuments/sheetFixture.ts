// A score sheet for the document tests.
import type { CassSheet } from './cassSheet';

export const INFO = {
  school: 'Hill Top School',
  subject: 'Civic: Education?',
  className: 'SS 2',
  term: 'Second Term',
  session: '2025/2026',
  teacher: 'Mrs Ada Obi',
};

export function sheetFixture(rows: number, over: Partial<CassSheet['info']> = {}): CassSheet {
  return {
    info: { ...INFO, ...over },
    columns: [
      { key: 'sn', label: 'SN' },
      { key: 'name', label: 'Student' },
      { key: 'studentId', label: 'Student ID' },
      { key: 't1', label: 'Test 1 (/30)' },
      { key: 'ex', label: 'Exam (/70)' },
      { key: 'total', label: 'Total (/100)' },
      { key: 'comment', label: 'Comment' },
    ],
    rows: Array.from({ length: rows }, (_v, i) => ({
      sn: i + 1,
      name: `Student ${i + 1}`,
      studentId: `SS/${i + 1}`,
      t1: i === 0 ? 'ABS' : 20,
      ex: 'EX',
      total: 67,
      comment: i === 0 ? '<b>ok</b>' : '',
    })),
  };
}
