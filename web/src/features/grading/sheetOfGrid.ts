// The saved grid as the score sheet the documents print.
import type { CassScoreRules } from '@tvh/common/grades/cassScoreRules';
import type { CassSheet, CassSheetInfo } from '../../ui/gradingDocuments';
import {
  cellText,
  rowHasEntries,
  rowTotal,
  studentName,
  totalText,
  type CassComponent,
  type GridRow,
} from './cassGrid';

export function sheetOfGrid(
  info: CassSheetInfo,
  rows: readonly GridRow[],
  components: readonly CassComponent[],
  rules: CassScoreRules | undefined,
): CassSheet {
  const outOf = components.reduce((sum, c) => sum + c.percentage, 0);
  return {
    info,
    columns: [
      { key: 'sn', label: 'SN' },
      { key: 'name', label: 'Student' },
      { key: 'studentId', label: 'Student ID' },
      ...components.map((c) => ({ key: c.id, label: `${c.name} (/${c.percentage})` })),
      { key: 'total', label: `Total (/${outOf})` },
      { key: 'comment', label: 'Comment' },
    ],
    rows: rows.map((row, i) => {
      const cells: Record<string, string | number> = {
        sn: i + 1,
        name: studentName(row.student),
        studentId: row.student.studentId,
        comment: row.comment.trim(),
        total: rowHasEntries(row, components) ? totalText(rowTotal(row, components, rules)) : '',
      };
      for (const c of components)
        cells[c.id] = cellText(row.scores[c.id], row.status[c.id], c.percentage);
      return cells;
    }),
  };
}
