import { afterEach, describe, expect, it } from 'vitest';
import { openTestDb, type TestDb } from '../../test/dbHarness';
import { VIEW_DEFINITIONS } from './schema/views';
import { VIEW_JSON_COLUMNS } from './stores';
import { jsonColumnsOfViewSql, viewJsonColumns } from './viewJsonColumns';

let t: TestDb | null = null;
afterEach(async () => {
  await t?.close();
  t = null;
});

describe('JSON columns of the read views', () => {
  it('reads them from each view SQL, covering the copied JSON columns listed for views', () => {
    for (const [view, cols] of Object.entries(VIEW_JSON_COLUMNS)) {
      expect([...viewJsonColumns(view)], view).toEqual(expect.arrayContaining([...cols]));
    }
    expect(
      jsonColumnsOfViewSql(
        "SELECT s.id, s.first_name, s.guardians AS g, json_object('id', c.id) AS class, b.notes FROM students s JOIN classes c ON c.id = s.class_id LEFT JOIN book_loans b ON b.id = s.id",
      ),
    ).toEqual(new Set(['g', 'class']));
  });

  it('names only columns the views really have', async () => {
    t = await openTestDb();
    for (const view of Object.keys(VIEW_DEFINITIONS)) {
      const info = await t.sql(`PRAGMA table_info(${view})`);
      const names = new Set(info.map((c) => c.name));
      for (const col of viewJsonColumns(view)) expect(names.has(col), `${view}.${col}`).toBe(true);
    }
  });

  it('parses built and copied JSON in a view and leaves look-alike text alone', async () => {
    t = await openTestDb();
    await t.db.put('classes', { id: 'c1', name: 'JSS 1' }, false);
    await t.db.put('class_sections', { id: 'cs1', classId: 'c1', section: 'A' }, false);
    await t.db.put(
      'students',
      {
        id: 's1',
        studentId: 'X',
        firstName: '[1]',
        lastName: 'true',
        classId: 'cs1',
        subjects: ['m'],
      },
      false,
    );
    const [row] = (await t.db.getPage('students_with_class')).items;
    expect(row).toMatchObject({
      firstName: '[1]',
      lastName: 'true',
      subjectIds: ['m'],
      class: { id: 'cs1', section: 'A', class: { id: 'c1', name: 'JSS 1' } },
    });
  });
});
