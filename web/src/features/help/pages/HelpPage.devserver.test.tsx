// @vitest-environment page
import { cleanup, fireEvent, render, screen, within } from '@testing-library/react';
import { Route, Routes, useLocation } from 'react-router-dom';
import { afterEach, describe, expect, it } from 'vitest';
import { devserverSuite } from '@test/support/devserverSuite';
import { FakeTimers } from '@test/support/fakeTimers';
import { mountServerPage, shows, until } from '@test/support/serverPageWorld';
import { setTeacher } from '@/ui/store/personSlices';
import { setSchool } from '@/ui/store/schoolSlice';
import { Highlight } from '../components/Highlight';
import type { HelpEntry } from '../content/types';
import {
  NUMBERS,
  NUMBERS_Q,
  OFFLINE_FIRST_A,
  UNSYNCED_A,
  UNSYNCED_Q,
} from '../quotedEntries.fixture';
import { Help } from './Help';
import { TeacherHelp } from './TeacherHelp';

const suite = devserverSuite();
afterEach(() => cleanup());

// A small catalogue in the real one's shape: first uses run reports, attendance, sync,
// getting-started, and one entry is filed under a key no topic names.
const ADMIN_FIXTURE: HelpEntry[] = [
  NUMBERS,
  {
    id: 2,
    category: 'attendance',
    q: 'How do I print ID cards?',
    a: 'Open ID Cards under Students (online or offline) and choose the card size.',
  },
  {
    id: 3,
    category: 'sync',
    q: 'Does the app work without internet access?',
    a: OFFLINE_FIRST_A,
  },
  {
    id: 4,
    category: 'reports',
    q: 'How do I change how the report card looks?',
    a: 'Open Report Settings and pick a layout.',
  },
  {
    id: 5,
    category: 'getting-started',
    q: 'Can I paste maths written for C++ programs?',
    a: 'Paste it as plain text; signs such as C++ and a.b stay as typed.',
    steps: ['Open the editor.', 'Paste with the keyboard.'],
  },
  { id: 6, category: 'legacy', q: 'Where did the old screens go?', a: 'They were retired.' },
];

const TEACHER_FIXTURE: HelpEntry[] = [
  {
    id: 1,
    category: 'account',
    q: 'How do I change my password?',
    a: 'Open Settings and choose Security.',
  },
  {
    id: 2,
    category: 'offline',
    q: UNSYNCED_Q,
    a: UNSYNCED_A,
  },
];

const question = (q: string) => screen.getByRole('button', { name: q });
const search = (text: string) =>
  fireEvent.change(screen.getByLabelText('Search help'), { target: { value: text } });
const topic = (label: string) =>
  fireEvent.click(screen.getByRole('button', { name: new RegExp(`^${label} \\d+$`) }));
const marks = (root: ParentNode = document) =>
  [...root.querySelectorAll('mark')].map((m) => [m.className, m.textContent]);
const shownQuestions = () =>
  [...document.querySelectorAll('button[aria-expanded]')].map((b) => b.textContent);
const groupTitles = () =>
  [...document.querySelectorAll('section[aria-label] > h2')].map((h) => h.textContent);
const counts = () =>
  within(screen.getByRole('navigation', { name: 'Help topics' }))
    .getAllByRole('button')
    .map((b) => b.textContent);

function adminPage(
  opts: { online?: boolean; name?: string; timers?: FakeTimers; token?: string; id?: string } = {},
) {
  return mountServerPage(
    suite,
    opts.token ?? 'no-token',
    <Routes>
      <Route path="/admin/help" element={<Help catalogue={ADMIN_FIXTURE} timers={opts.timers} />} />
      <Route path="*" element={<Where />} />
    </Routes>,
    {
      online: opts.online ?? true,
      path: '/admin/help',
      prepare: (store) =>
        store.dispatch(setSchool({ id: opts.id ?? 'a'.repeat(24), name: opts.name } as never)),
    },
  );
}

function Where() {
  return <p>Now at {useLocation().pathname}</p>;
}

function teacherPage(opts: { online?: boolean; token?: string; schoolId?: string } = {}) {
  return mountServerPage(
    suite,
    opts.token ?? 'no-token',
    <Routes>
      <Route path="/teacher/help" element={<TeacherHelp catalogue={TEACHER_FIXTURE} />} />
      <Route path="*" element={<Where />} />
    </Routes>,
    {
      online: opts.online ?? true,
      path: '/teacher/help',
      prepare: (store) =>
        store.dispatch(
          setTeacher({ id: 'e'.repeat(24), firstName: 'ada', school: opts.schoolId } as never),
        ),
    },
  );
}

describe('help page: search and topics', { timeout: 60_000 }, () => {
  it('groups by first use under "All topics", with the sidebar in its own order and counts', () => {
    adminPage();
    expect(groupTitles()).toEqual([
      'Reports',
      'Attendance',
      'Offline & Sync',
      'Getting Started',
      'legacy',
    ]);
    const reports = screen.getByRole('region', { name: 'Reports' });
    expect(
      within(reports)
        .getAllByRole('button')
        .map((b) => b.textContent),
    ).toEqual([NUMBERS_Q, 'How do I change how the report card looks?']);
    const sidebar = screen.getByRole('navigation', { name: 'Help topics' });
    const topics = within(sidebar)
      .getAllByRole('button')
      .map((b) => b.textContent);
    expect(topics.slice(0, 4)).toEqual([
      'All topics6',
      'Getting Started1',
      'Students & Classes0',
      'Parents0',
    ]);
    expect(topics).toContain('Finance & Fees0');
    expect(topics.at(-1)).toBe('Offline & Sync1');
    expect(within(sidebar).getByRole('button', { pressed: true }).textContent).toBe('All topics6');
    expect(
      shows(
        "Tip: Tarven works fully offline. Anything you change syncs automatically once you're back online.",
      )(),
    ).toBe(true);
  });

  it('finds an entry by its steps alone and marks the search in the opened steps', () => {
    adminPage();
    search('download pdf');
    expect(shownQuestions()).toEqual([NUMBERS_Q]);
    expect(marks()).toEqual([]);
    fireEvent.click(question(NUMBERS_Q));
    expect(marks()).toEqual([['hl', 'Download PDF']]);
    const steps = [...document.querySelectorAll('ol li')];
    expect(steps).toHaveLength(6);
    const stepFive = steps[4];
    expect(marks(stepFive)).toEqual([['hl', 'Download PDF']]);
  });

  it('marks the question, the answer and the steps, without regard to capitals', () => {
    adminPage();
    search('PASTE');
    const q = 'Can I paste maths written for C++ programs?';
    expect(shownQuestions()).toEqual([q]);
    fireEvent.click(question(q));
    expect(marks()).toEqual([
      ['hl', 'paste'],
      ['hl', 'Paste'],
      ['hl', 'Paste'],
    ]);
    expect(document.querySelector('ol mark')?.textContent).toBe('Paste');
  });

  it.each([
    ['c++', ['Can I paste maths written for C++ programs?'], ['C++', 'C++']],
    ['(', ['How do I print ID cards?'], ['(']],
    ['a.b', ['Can I paste maths written for C++ programs?'], ['a.b']],
  ])('matches %j literally, without an error', (text, questions, marked) => {
    adminPage();
    search(text);
    expect(shownQuestions()).toEqual(questions);
    fireEvent.click(question(questions[0]));
    expect(marks().map(([, t]) => t)).toEqual(marked);
  });

  it('marks pieces of a text as text, never reading it as markup', () => {
    const { container } = render(
      <p>
        <Highlight text="2 < 3 and <b>bold</b> B" query="b" />
      </p>,
    );
    expect(container.querySelector('b')).toBeNull();
    expect(container.textContent).toBe('2 < 3 and <b>bold</b> B');
    expect(marks(container)).toEqual([
      ['hl', 'b'],
      ['hl', 'b'],
      ['hl', 'b'],
      ['hl', 'B'],
    ]);
  });

  it('shows everything, unmarked, for a search of blanks', () => {
    adminPage();
    search('   ');
    expect(shownQuestions()).toHaveLength(ADMIN_FIXTURE.length);
    fireEvent.click(question('How do I print ID cards?'));
    expect(marks()).toEqual([]);
    expect(screen.getByRole('button', { name: 'Clear search' })).toBeTruthy();
  });

  it('keeps counts while searching; a topic chosen while searching shows only its matches, without a heading', () => {
    adminPage();
    const before = counts();
    search('report');
    expect(counts()).toEqual(before);
    expect(groupTitles()).toEqual(['Reports']);
    expect(shownQuestions()).toEqual([NUMBERS_Q, 'How do I change how the report card looks?']);
    search('card');
    expect(shownQuestions()).toEqual([
      'How do I print ID cards?',
      'How do I change how the report card looks?',
    ]);
    topic('Reports');
    expect(shownQuestions()).toEqual(['How do I change how the report card looks?']);
    expect(groupTitles()).toEqual([]);
    expect(counts()).toEqual(before);
    fireEvent.click(screen.getByRole('button', { name: 'Clear search' }));
    expect(shownQuestions()).toEqual([NUMBERS_Q, 'How do I change how the report card looks?']);
  });

  it('says when nothing matches', () => {
    adminPage();
    search('zzqv');
    expect(shownQuestions()).toEqual([]);
    expect(shows('No results for "zzqv"')()).toBe(true);
    expect(shows('Try a different search term or browse by category.')()).toBe(true);
  });

  it('keeps one answer open, and shows it open again when a search brings it back', () => {
    adminPage();
    const expanded = () =>
      [...document.querySelectorAll('button[aria-expanded="true"]')].map((b) => b.textContent);
    fireEvent.click(question('How do I print ID cards?'));
    expect(expanded()).toEqual(['How do I print ID cards?']);
    expect(shows('choose the card size')()).toBe(true);
    fireEvent.click(question('Does the app work without internet access?'));
    expect(expanded()).toEqual(['Does the app work without internet access?']);
    expect(shows('choose the card size')()).toBe(false);
    search('report card');
    expect(expanded()).toEqual([]);
    search('offline-first');
    expect(expanded()).toEqual(['Does the app work without internet access?']);
    fireEvent.click(question('Does the app work without internet access?'));
    expect(expanded()).toEqual([]);
  });
});

describe('help page: header and quick links', { timeout: 60_000 }, () => {
  it('names the school, in title case, and says search works offline', () => {
    adminPage({ name: 'hill top school', online: false });
    expect(screen.getByRole('heading', { level: 1 }).textContent).toBe('Help & Support');
    expect(
      shows('Find answers, browse common questions, or reach out directly — Hill Top School.')(),
    ).toBe(true);
    expect(shows('Offline — search still works')()).toBe(true);
    search('offline-first');
    expect(shownQuestions()).toEqual(['Does the app work without internet access?']);
  });

  it('ends the line without a name, and shows no badge online', () => {
    adminPage({ name: '' });
    expect(shows('Find answers, browse common questions, or reach out directly.')()).toBe(true);
    expect(shows('Offline — search still works')()).toBe(false);
  });

  it("greets a teacher by first name and says teachers' own texts", () => {
    teacherPage();
    expect(shows('Find answers, browse common questions, or reach out directly, Ada.')()).toBe(
      true,
    );
    expect(screen.getByLabelText('Search help').getAttribute('placeholder')).toBe(
      'Search for help, e.g. “sign in”, “late submission”…',
    );
    expect(groupTitles()).toEqual(['Account', 'Offline & Sync']);
    expect(
      shows(
        "Tip: most actions in Tarven work offline. Changes sync automatically once you're back online.",
      )(),
    ).toBe(true);
    expect(
      shows('You can also use the thumbs-down button on any response to flag an issue to TVH.')(),
    ).toBe(true);
  });

  it.each([
    ['admin', 'Sync Centre', '/admin/sync'],
    ['admin', 'Reports', '/admin/reports/terminal'],
    ['teacher', 'Sync & Data', '/teacher/settings'],
    ['teacher', 'My Attendance', '/teacher/attendance'],
  ])('the %s quick link %j opens %s', (who, label, path) => {
    if (who === 'admin') adminPage();
    else teacherPage();
    const links = screen.getByRole('navigation', { name: 'Quick links' });
    fireEvent.click(within(links).getByRole('button', { name: label }));
    expect(shows(`Now at ${path}`)()).toBe(true);
  });
});

describe('help page: the contact form', { timeout: 120_000 }, () => {
  const type = (label: string, value: string) =>
    fireEvent.change(screen.getByLabelText(label), { target: { value } });
  const sendButton = () =>
    screen.getByRole('button', { name: /^(Send message|Sending…|Sent)$/ }) as HTMLButtonElement;
  const field = (label: string) => (screen.getByLabelText(label) as HTMLInputElement).value;

  it('refuses a subject of blanks and sends nothing', async () => {
    const s = await suite.server.seed();
    const channel = adminPage({ token: s.school.token, id: s.school.id });
    type('Subject', '   ');
    type('Message', 'The register will not open.');
    fireEvent.click(sendButton());
    expect(channel.messages).toEqual(['error: Please fill in both a subject and a message']);
    expect(field('Message')).toBe('The register will not open.');
    expect(await suite.server.requests('submitFeedback')).toEqual([]);
  });

  it('is disabled offline and says so when sent from the keyboard', async () => {
    const s = await suite.server.seed();
    const channel = adminPage({ token: s.school.token, id: s.school.id, online: false });
    type('Subject', 'Register');
    type('Message', 'It will not open.');
    expect(sendButton().disabled).toBe(true);
    fireEvent.submit(sendButton().closest('form')!);
    expect(channel.messages).toEqual(['error: You are offline']);
    expect(field('Subject')).toBe('Register');
    expect(await suite.server.requests('submitFeedback')).toEqual([]);
  });

  it('sends the trimmed message, clears the form and reads "Sent" for 4,000 ms', async () => {
    const s = await suite.server.seed();
    const timers = new FakeTimers();
    const channel = adminPage({ token: s.school.token, id: s.school.id, timers });
    type('Subject', '  Register  ');
    type('Message', '  It will not open.\n');
    fireEvent.click(sendButton());
    expect(sendButton().textContent).toBe('Sending…');
    expect(sendButton().disabled).toBe(true);
    await until(() => sendButton().textContent === 'Sent');
    const [sent] = await suite.server.requests('submitFeedback');
    expect(sent.variables).toEqual({
      input: {
        id: s.school.id,
        category: 'SUPPORT',
        subject: 'Register',
        message: 'It will not open.',
      },
    });
    expect([field('Subject'), field('Message')]).toEqual(['', '']);
    expect(channel.messages).toEqual(['success: Your message has been sent to the Tarven team.']);
    await timers.advance(3_999);
    expect(sendButton().textContent).toBe('Sent');
    await timers.advance(1);
    await until(() => sendButton().textContent === 'Send message');
  });

  it("shows the server's refusal and keeps the text", async () => {
    const s = await suite.server.seed();
    await suite.server.control('POST', '/fail', {
      operation: 'submitFeedback',
      code: 'BAD_USER_INPUT',
      message: 'Support is closed today',
    });
    const channel = adminPage({ token: s.school.token, id: s.school.id });
    type('Subject', 'Register');
    type('Message', 'It will not open.');
    fireEvent.click(sendButton());
    await until(() => channel.messages.length > 0);
    expect(channel.messages).toEqual(['error: Support is closed today']);
    expect([field('Subject'), field('Message')]).toEqual(['Register', 'It will not open.']);
    expect(sendButton().textContent).toBe('Send message');
    expect(sendButton().disabled).toBe(false);
  });

  it("sends a teacher's message with the id of the school on their record", async () => {
    const s = await suite.server.seed({
      teachers: [{ email: 'ada@school.test', firstName: 'Ada', lastName: 'Obi' }],
    });
    const channel = teacherPage({ token: s.teachers[0].token, schoolId: s.school.id });
    type('Subject', 'Scores');
    type('Message', 'The CASS page is empty.');
    fireEvent.click(sendButton());
    await until(() => channel.messages.length > 0);
    expect(channel.messages).toEqual(['success: Your message has been sent to the Tarven team.']);
    const [sent] = await suite.server.requests('submitFeedback');
    expect(sent.variables).toMatchObject({ input: { id: s.school.id, subject: 'Scores' } });
  });
});
