// @vitest-environment page
// "Class teacher of" on the teacher's edit page against the local school server: the form starts
// from the section the teacher holds, so it opens only once this computer's sections are read.
import { ApolloProvider } from '@apollo/client';
import { fireEvent, render, screen } from '@testing-library/react';
import { afterEach, describe, expect, it, vi } from 'vitest';
import { DB } from '@/db';
import { setSchool } from '@/ui/store/schoolSlice';
import { hookWorld } from '@test/support/hookHarness';
import { pageServerSuite } from '@test/support/pageServerSuite';
import { shows, until } from '@test/support/serverPageWorld';
import { ClassTeacherSection, READING_SECTIONS } from './ClassTeacherSection';

const suite = pageServerSuite();
afterEach(() => vi.restoreAllMocks());

const TEACHER = 'e0000000000000000000000a';
const CLASS = 'c0000000000000000000000a';
const SEC = 'a0000000000000000000000a';

/** A school whose teacher Ngozi is the class teacher of JSS 1 A, there and on this computer. */
async function seeded() {
  const seed = await suite.server.seed({
    school: { email: 'admin@school.test', password: 'adminpass', name: 'Hill Top School' },
    teachers: [{ id: TEACHER, email: 'ngozi@school.test', firstName: 'ngozi', lastName: 'obi' }],
    records: {
      classes: [{ id: CLASS, name: 'jss 1', classNum: 0, sections: [SEC] }],
      class_sections: [{ id: SEC, class: CLASS, section: 'A', classTeacher: TEACHER }],
    },
  });
  const school = seed.school.id as string;
  const put = (store: string, record: Record<string, unknown>) =>
    DB.put(store, { schoolId: school, ...record } as never, { queue: false });
  await put('teachers', {
    id: TEACHER,
    firstName: 'ngozi',
    lastName: 'obi',
    email: 'ngozi@school.test',
    role: 'TEACHER',
  });
  await put('classes', { id: CLASS, name: 'jss 1', classNum: 0 });
  await put('class_sections', { id: SEC, classId: CLASS, section: 'A', classTeacherId: TEACHER });
  return { token: seed.school.token as string, school };
}

/** Holds this computer's reads of the sections until `release` is called. */
function holdSectionReads() {
  let release!: () => void;
  const released = new Promise<void>((r) => (release = r));
  const getPage = DB.getPage.bind(DB);
  vi.spyOn(DB, 'getPage').mockImplementation(async (store, ...rest) => {
    if (store === 'class_sections_with_details') await released;
    return getPage(store, ...rest);
  });
  return release;
}

const button = (name: string) => screen.getByRole('button', { name }) as HTMLButtonElement;

async function heldSection() {
  const { records } = await suite.server.control<{ records: Record<string, unknown>[] }>(
    'GET',
    '/records?store=class_sections',
  );
  return records.find((r) => r._id === SEC || r.id === SEC);
}

describe('the class a teacher is class teacher of', { timeout: 60_000 }, () => {
  it('is offered for change only once the sections are read, from the one the teacher holds', async () => {
    const s = await seeded();
    const release = holdSectionReads();
    const world = hookWorld({ online: true });
    world.store.dispatch(setSchool({ id: s.school, name: 'Hill Top School' } as never));
    render(
      <ApolloProvider client={suite.client(s.token).client}>
        {world.wrapAll(<ClassTeacherSection teacherId={TEACHER} />)}
      </ApolloProvider>,
    );
    expect(button('Change').disabled).toBe(true);
    expect(button('Change').title).toBe(READING_SECTIONS);
    release();
    await until(() => !button('Change').disabled && shows('JSS 1 A')());
    expect(button('Change').title).toBe('');
    fireEvent.click(button('Change'));
    expect((screen.getByLabelText('Class section') as HTMLSelectElement).value).toBe(SEC);
    // Saved unchanged, nothing is sent and the teacher keeps the class.
    fireEvent.click(button('Save'));
    await until(() => screen.queryByRole('button', { name: 'Save' }) === null);
    expect(await suite.server.requests('UpdateTeacherProfile')).toEqual([]);
    expect((await heldSection())?.classTeacher).toBe(TEACHER);
  });
});
