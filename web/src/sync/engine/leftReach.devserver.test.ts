// A record that leaves a teacher's classes leaves her computer at her next pull.
import { describe, expect, it } from 'vitest';
import { engineSuite } from '@test/support/engineSuite';

const suite = engineSuite('left-reach');

const CLASS = 'c0000000000000000000000a';
const SEC_A = 'a0000000000000000000000a';
const SEC_B = 'a0000000000000000000000b';
const TEACHER = 'e0000000000000000000000a';
const OTHER = 'e0000000000000000000000b';
const EFE = 'b0000000000000000000000a';
const MUSA = 'b0000000000000000000000b';

async function school() {
  return suite.seed(
    {
      classes: [{ id: CLASS, name: 'JSS 1', sections: [SEC_A, SEC_B] }],
      class_sections: [
        { id: SEC_A, class: CLASS, section: 'A', classTeacher: TEACHER },
        { id: SEC_B, class: CLASS, section: 'B', classTeacher: OTHER },
      ],
      students: [
        { id: EFE, firstName: 'Efe', lastName: 'Okon', studentId: 'S-1', class: SEC_A },
        { id: MUSA, firstName: 'Musa', lastName: 'Bello', studentId: 'S-2', class: SEC_A },
      ],
    },
    {
      teachers: [
        { id: TEACHER, email: 'a@school.test', password: 'teachpass', class: SEC_A },
        { id: OTHER, email: 'b@school.test', password: 'teachpass', class: SEC_B },
      ],
    },
  );
}

const ids = (rows: unknown[]) => rows.map((r) => (r as { id: string }).id).sort();

describe("a teacher's pull", () => {
  it('removes a student the administrator moved to another section, and only him', async () => {
    const seeded = await school();
    const token = seeded.teachers.find((t) => t.id === TEACHER)!.token;
    const teacher = await suite.client({ stores: ['students'], teacher: TEACHER, token });
    expect(await teacher.engine.syncOne('students')).toBe(true);
    expect(ids(await teacher.db.getAll('students'))).toEqual([EFE, MUSA]);

    // The administrator moves Musa to section B on her own computer, and it reaches the server.
    const admin = await suite.client({ stores: ['students'] });
    expect(await admin.engine.syncOne('students')).toBe(true);
    const musa = (await admin.db.get('students', MUSA)) as Record<string, unknown>;
    await admin.db.put('students', { ...musa, class: { id: SEC_B } } as never, { queue: true });
    expect(await admin.engine.syncOne('students')).toBe(true);
    expect(await admin.queue('students')).toEqual([expect.objectContaining({ status: 'synced' })]);

    expect(await teacher.engine.syncOne('students')).toBe(true);
    expect(ids(await teacher.db.getAll('students'))).toEqual([EFE]);

    // The other class's teacher gets him at her next pull.
    const otherToken = seeded.teachers.find((t) => t.id === OTHER)!.token;
    const other = await suite.client({ stores: ['students'], teacher: OTHER, token: otherToken });
    expect(await other.engine.syncOne('students')).toBe(true);
    expect(ids(await other.db.getAll('students'))).toEqual([MUSA]);
  });
});
