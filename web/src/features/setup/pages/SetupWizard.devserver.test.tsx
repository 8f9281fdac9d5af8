// @vitest-environment page
import '@test/support/matchMedia';
import { cleanup, fireEvent, screen, waitFor } from '@testing-library/react';
import { describe, expect, it } from 'vitest';
import { freshPageDb } from '@test/support/hookHarness';
import { renderSession } from '@test/support/renderSession';
import { serveSessions, type SessionHarness } from '@test/support/sessionHarness';
import { closeSockets, socketTo } from '@test/support/socketClients';
import {
  forgetSetupPassword,
  rememberSetupPassword,
  takeSetupPassword,
} from '@/auth/setupPassword';
import { joinSchoolRoom, SocketProvider, type SocketClient } from '@/sync/socket';
import { OnlineFlagProvider } from '@/ui/data/onlineFlag';
import { DB } from '@/db';
import { createAppStore } from '@/ui/store/createAppStore';
import type { StoredRecord } from '@/ui/store/records';
import { setSchool } from '@/ui/store/schoolSlice';
import { CONNECTION_FAILED } from '../hooks/useSetupSave';
import { SETUP_DONE, SetupWizard, SIGN_IN_NEXT } from './SetupWizard';

const session = serveSessions(() => {
  cleanup();
  closeSockets();
  forgetSetupPassword();
});

/** A socket in the school's room, as the shell keeps one for the signed-in administrator. */
async function socketInRoom(schoolId: string, token: string): Promise<SocketClient> {
  const client = socketTo(session.server.url);
  await waitFor(() => expect(client.socket.connected).toBe(true), { timeout: 15_000 });
  joinSchoolRoom(client, schoolId, token);
  return client;
}

const FLAGS = [
  'basicSetupCompleted',
  'sessionSetupCompleted',
  'systemConfigurationSet',
  'attendanceSettingsSet',
  'feesStructureSet',
  'profileCompleted',
  'reportPreferencesSet',
];

/** The seven flags, the first `done` of them set. */
const flags = (done: number) => Object.fromEntries(FLAGS.map((f, i) => [f, i < done]));

const BRANDING = { logo: 'https://img.test/logo.png', banner: 'https://img.test/banner.png' };

interface Opened {
  h: SessionHarness;
  id: string;
  messages: string[];
  path(): string;
  school(): StoredRecord;
  mirrored: Array<[string, unknown]>;
  mirrorFailures: unknown[][];
}

/**
 * A signed-in administrator of a school whose first `done` steps are set (on the server and on
 * this computer), with the wizard open.
 */
async function openWizard(
  done: number,
  {
    state,
    local = {},
    signedIn = true,
  }: { state?: unknown; local?: StoredRecord; signedIn?: boolean } = {},
): Promise<Opened> {
  const seeded = await session.server.seed({
    school: {
      email: 'head@hill.test',
      password: 'headpass',
      name: 'Hill Top School',
      setupComplete: false,
      accountSetup: flags(done),
      branding: BRANDING,
    },
  });
  const h = session.harness();
  h.session.setItem('token', seeded.school.token);
  // Signing in keeps who is signed in on this computer; signing up alone does not.
  if (signedIn)
    localStorage.setItem('auth', JSON.stringify({ id: seeded.school.id, name: '', type: 'admin' }));
  else localStorage.removeItem('auth');
  // The store's mirror writes into this computer's real database, as in the window: what it
  // writes must be what the local tables can hold.
  await freshPageDb();
  const mirrored: Array<[string, unknown]> = [];
  const mirrorFailures: unknown[][] = [];
  const store = createAppStore(
    {
      put: async (s, r, o) => {
        mirrored.push([s, r]);
        return DB.put(s, r as never, o);
      },
      bulkPut: async (s, r, o) => {
        mirrored.push([s, r]);
        return DB.bulkPut(s, r as never, o);
      },
      putTeacher: async () => undefined,
    },
    { warn: () => undefined, error: (...logged: unknown[]) => mirrorFailures.push(logged) },
  );
  store.dispatch(
    setSchool({
      id: seeded.school.id,
      name: 'Hill Top School',
      email: 'head@hill.test',
      emailVerification: { verified: true },
      accountSetup: flags(done),
      branding: BRANDING,
      ...local,
    }),
  );
  const socket = await socketInRoom(seeded.school.id, seeded.school.token);
  const view = renderSession(
    h,
    {
      '/welcome/setup': (
        <SocketProvider client={socket}>
          <OnlineFlagProvider online>
            <SetupWizard />
          </OnlineFlagProvider>
        </SocketProvider>
      ),
      '/admin': <p>admin home</p>,
      '/admin/sessions': <p>session management</p>,
      '/login/admin': <p>admin sign-in</p>,
    },
    { pathname: '/welcome/setup', state },
    store,
  );
  return {
    h,
    id: seeded.school.id,
    messages: view.messages,
    path: view.path,
    school: () => store.getState().school.school,
    mirrored,
    mirrorFailures,
  };
}

const dot = (step: number) =>
  screen.getByRole('button', { name: `Go to slide ${step}` }) as HTMLButtonElement;
const click = (name: string) => fireEvent.click(screen.getByRole('button', { name }));
const heading = () => screen.getByRole('heading', { level: 2 }).textContent;

// eslint-disable-next-line @typescript-eslint/no-explicit-any -- a logged request's free-form input
type Loose = any;
const inputOf = (request: { variables: unknown }): Loose =>
  (request.variables as { input: Loose }).input;

/** No storage of the page holds the password. */
function noStoredPassword(h: SessionHarness, password: string) {
  for (const storage of [h.session, h.local])
    for (const value of storage.items.values()) expect(value).not.toContain(password);
}

describe('where the wizard opens', { timeout: 60_000 }, () => {
  it('opens at the landing rule’s step with later unfinished steps locked', async () => {
    await openWizard(4);
    expect(heading()).toBe('Set Up Your Fees Structure');
    expect(dot(1).disabled).toBe(false);
    expect(dot(4).disabled).toBe(false);
    expect(dot(6).disabled).toBe(true);
    expect(dot(7).disabled).toBe(true);
    expect((screen.getByRole('button', { name: 'Next' }) as HTMLButtonElement).disabled).toBe(true);
    fireEvent.click(dot(2));
    expect(heading()).toBe('Session Already Set Up');
  });

  it('opens at the step sign-in handed over', async () => {
    await openWizard(6, { state: { resumeStep: 3 } });
    expect(heading()).toBe('Set Up System Preferences');
  });

  it('goes to /admin for a step beyond the seventh', async () => {
    const opened = await openWizard(7, { state: { resumeStep: 8 } });
    await waitFor(() => expect(opened.path()).toBe('/admin'));
  });
});

describe('step 1, basic info', { timeout: 60_000 }, () => {
  const fill = (label: string, value: string) =>
    fireEvent.change(screen.getByLabelText(label), { target: { value } });

  function address(street = '12 Allen Avenue') {
    fill('Street', street);
    fill('City', 'Ikeja');
    fill('State', 'Lagos');
    fill('Country', 'Nigeria');
    fill('Phone number', '08012345678');
  }

  it('refuses a short street, a missing colour and missing images, sending nothing', async () => {
    const opened = await openWizard(0, { local: { branding: {} } });
    expect(heading()).toBe("Provide Your Organization's Details");
    const section = (name: string) =>
      screen.getByRole('button', { name }).getAttribute('aria-expanded');
    const marked = (label: string) => screen.getByLabelText(label).getAttribute('aria-invalid');
    address('12 Al');
    click('Save and Continue');
    expect(opened.messages.at(-1)).toBe('error: Please fill all fields for address');
    // The refusal is said in the form and the short field is marked, not only in a toast.
    expect(screen.getByRole('alert').textContent).toBe('Please fill all fields for address');
    expect(marked('Street')).toBe('true');
    expect(marked('City')).toBeNull();
    address();
    click('Save and Continue');
    expect(opened.messages.at(-1)).toBe('error: Please pick a color');
    // The colour's section opens on the press, saying what is missing beside the marked field.
    expect(section("Choose your school's theme color")).toBe('true');
    expect(section("Set up your school's address")).toBe('false');
    expect(screen.getByRole('alert').textContent).toBe('Please pick a color');
    expect(marked('Theme color')).toBe('true');
    fill('Theme color', '#0a7d4f');
    expect(screen.queryByRole('alert')).toBeNull();
    click('Save and Continue');
    expect(opened.messages.at(-1)).toBe('error: Please upload images for your logo and banner');
    expect(await session.server.requests('BasicSetup')).toEqual([]);
  });

  it('sends the details with the remembered password and merges the answer', async () => {
    rememberSetupPassword('headpass');
    const opened = await openWizard(0);
    address();
    click("Choose your school's theme color");
    fill('Theme color', '#0a7d4f');
    click('Save and Continue');
    await waitFor(() => expect(heading()).toBe('Set Up Your Education System and Session'), {
      timeout: 30_000,
    });
    expect(opened.messages).toContain('success: Saved');
    const [sent] = await session.server.requests('BasicSetup');
    expect(sent.variables).toEqual({
      input: {
        address: { street: '12 Allen Avenue', city: 'Ikeja', state: 'Lagos', country: 'Nigeria' },
        phone: '08012345678',
        branding: { ...BRANDING, themeColor: '#0a7d4f', stamp: '' },
        email: 'head@hill.test',
        id: opened.id,
        name: 'Hill Top School',
        // The server's request log blanks passwords out; one was sent.
        password: '[redacted]',
      },
    });
    expect(opened.school()).toMatchObject({
      id: opened.id,
      name: 'Hill Top School',
      phone: '08012345678',
      accountSetup: { basicSetupCompleted: true, sessionSetupCompleted: false },
      emailVerification: { verified: true },
    });
    expect(JSON.stringify(opened.school())).not.toContain('headpass');
    noStoredPassword(opened.h, 'headpass');
    // Step 2 still needs it.
    expect(takeSetupPassword()).toBe('headpass');
  });
});

describe('step 2, session', { timeout: 90_000 }, () => {
  it('asks for the year and term, then for both dates, sending nothing', async () => {
    const opened = await openWizard(1);
    click('Save and Continue');
    expect(opened.messages.at(-1)).toBe('error: Please set session year and current term');
    const year = String(new Date().getFullYear());
    fireEvent.change(screen.getByLabelText('Current Academic Session'), {
      target: { value: year },
    });
    fireEvent.change(screen.getByLabelText('Current Term'), { target: { value: '1' } });
    click('Save and Continue');
    expect(opened.messages.at(-1)).toBe(
      'error: Please set the beginning and ending of the current term',
    );
    expect(await session.server.requests('SessionSetup')).toEqual([]);
  });

  it('skipping sets up the Nigerian System and fills the class and subject lists', async () => {
    rememberSetupPassword('headpass');
    const opened = await openWizard(1);
    expect(screen.getByText('Nigerian System')).toBeTruthy();
    click('Skip — use default education system');
    await waitFor(() => expect(heading()).toBe('Set Up System Preferences'), { timeout: 30_000 });

    const [sent] = await session.server.requests('SessionSetup');
    const input = inputOf(sent);
    const thisYear = new Date().getFullYear();
    expect(input.session).toEqual({ year: thisYear, currentTerm: 0, school: opened.id });
    expect(input.system.system).toBe('Nigerian System');
    expect(input.term.name).toBe('First Term');
    expect(Date.parse(input.term.end) - Date.parse(input.term.start)).toBe(7_776_000_000);
    expect(input.school).toMatchObject({ id: opened.id, password: '[redacted]' });

    const school = opened.school();
    expect(school).toMatchObject({
      id: opened.id,
      name: 'Hill Top School',
      accountSetup: { sessionSetupCompleted: true },
      educationSystem: { system: 'Nigerian System' },
    });
    expect(school).not.toHaveProperty('classes');
    expect(JSON.stringify(school)).not.toContain('headpass');
    const classes = opened.mirrored.filter(([s]) => s === 'classes').at(-1)?.[1] as StoredRecord[];
    expect(classes.map((c) => c.name).slice(0, 2)).toEqual(['Pre-Nusery', 'Nursery 1']);
    expect(classes).toHaveLength(15);
    // This computer keeps the school's classes with their sections.
    await waitFor(async () => expect(await DB.getAll('classes')).toHaveLength(15));
    const stored = await DB.get('classes', String(classes[0].id));
    const sections = classes[0].sections as Array<{ id: string }>;
    expect(stored).toMatchObject({ name: 'Pre-Nusery', sectionIds: sections.map((x) => x.id) });
    expect(opened.mirrorFailures).toEqual([]);
    const subjects = opened.mirrored
      .filter(([s]) => s === 'subjects')
      .at(-1)?.[1] as StoredRecord[];
    expect(subjects.length).toBeGreaterThan(0);
    expect(subjects.every((s) => typeof s.id === 'string' && typeof s.name === 'string')).toBe(
      true,
    );
    // The password has served its purpose.
    expect(takeSetupPassword()).toBeNull();
    noStoredPassword(opened.h, 'headpass');
  });

  it('once set up, shows so and Continue sends nothing', async () => {
    await openWizard(2, { state: { resumeStep: 2 } });
    expect(heading()).toBe('Session Already Set Up');
    expect(
      screen.getByText(/resubmitting this step would create duplicates\.$/).textContent,
    ).toContain('use Session Management instead');
    click('Continue');
    expect(heading()).toBe('Set Up System Preferences');
    expect(await session.server.requests('SessionSetup')).toEqual([]);
  });

  it('shows the server’s refusal as it is', async () => {
    // Set up on the server, not yet known on this computer.
    const opened = await openWizard(1);
    await session.server.control('POST', '/fail', {
      operation: 'SessionSetup',
      code: 'BAD_USER_INPUT',
      message: 'The session is already set up; use Session Management instead.',
    });
    click('Skip — use default education system');
    await waitFor(() =>
      expect(opened.messages.at(-1)).toBe(
        'error: The session is already set up; use Session Management instead.',
      ),
    );
    expect(heading()).toBe('Set Up Your Education System and Session');
  });

  it('shows the server’s stages while the session is being set up', async () => {
    const opened = await openWizard(1);
    await session.server.control('POST', '/fail', { operation: 'SessionSetup', hang: true });
    click('Skip — use default education system');
    const overlay = await screen.findByRole('status', { name: 'Setup progress' });
    expect(overlay.textContent).toContain('Saving');
    expect(overlay.textContent).toContain('0%');
    expect(dot(1).disabled).toBe(true);
    await session.server.control('POST', '/publish', {
      channel: 'socket',
      room: `school:${opened.id}`,
      event: 'session setup progress',
      payload: { stage: 'Creating classes', progress: 60, error: null },
    });
    await waitFor(() =>
      expect(screen.getByRole('status', { name: 'Setup progress' }).textContent).toContain(
        'Creating classes',
      ),
    );
    expect(screen.getByRole('status', { name: 'Setup progress' }).textContent).toContain('60%');
  });

  it('says so when the server cannot be reached, and the step stays', async () => {
    const opened = await openWizard(1);
    await session.server.control('POST', '/fail', { operation: 'SessionSetup', drop: true });
    click('Skip — use default education system');
    await waitFor(() => expect(opened.messages.at(-1)).toBe(`error: ${CONNECTION_FAILED}`), {
      timeout: 30_000,
    });
    expect(heading()).toBe('Set Up Your Education System and Session');
  });
});

describe('steps 3 to 7', { timeout: 120_000 }, () => {
  it('each skip saves the defaults, keeps the school’s id and name, and the last goes home', async () => {
    const opened = await openWizard(2, { state: { resumeStep: 3 } });
    const skips: Array<[string, string, string]> = [
      ['Skip — use default settings', 'systemConfigurationSetup', 'Set Your Attendance Policies'],
      [
        'Skip — use default attendance policies',
        'attendanceSettingsUpdate',
        'Set Up Your Fees Structure',
      ],
      ['Skip — use default fees (all 0)', 'feesStructureSetup', 'Tell Us About Your School'],
      ['Skip — fill this in later', 'profileSetup', 'Set Your Report Preferences'],
    ];
    for (const [skip, , next] of skips) {
      click(skip);
      await waitFor(() => expect(heading()).toBe(next), { timeout: 30_000 });
      expect(opened.school()).toMatchObject({ id: opened.id, name: 'Hill Top School' });
    }
    expect(screen.getByRole('button', { name: 'Save and Finish' })).toBeTruthy();
    click('Skip — use default report preferences');
    await waitFor(() => expect(opened.path()).toBe('/admin'), { timeout: 30_000 });
    // The end is told as the end, and nothing on the way reads as a failure.
    expect(opened.messages).toContain(`success: ${SETUP_DONE}`);
    expect(opened.messages.filter((m) => m.startsWith('error'))).toEqual([]);

    const [config] = await session.server.requests('systemConfigurationSetup');
    expect(config.variables).toEqual({
      input: {
        id: opened.id,
        systemConfiguration: {
          allowParentAccess: false,
          enableGradingOverrides: false,
          enableOnlineExams: true,
          noOfPeriods: 10,
          parentCommunication: { newsletterFrequency: 'monthly', parentNotifications: true },
          privacy: false,
          signupOption: true,
        },
      },
    });
    const [attendance] = await session.server.requests('AttendanceSettingsUpdate');
    expect(attendance.variables).toMatchObject({
      input: {
        markAttendanceSettings: {
          markLateAfter: '8:00 AM',
          markAbsentAfter: '10:00 AM',
          closeTime: '3:00 PM',
          maxAbsentDays: 10,
        },
        staffAttendanceSettings: { markLateAfter: '7:40 AM', enabled: false, radiusMeters: 100 },
        location: null,
      },
    });
    const [fees] = await session.server.requests('feesStructureSetup');
    expect(inputOf(fees).feesStructure.termly).toEqual({
      Tuition: 0,
      Exam: 0,
      PTA: 0,
      Extracurricular: 0,
      Miscellaneous: 0,
    });
    const [profile] = await session.server.requests('profileSetup');
    expect(inputOf(profile).profile).toEqual({
      description: '',
      motto: '',
      website: '',
      contactEmail: '',
      establishedYear: null,
    });
    expect(opened.school()).toMatchObject({
      id: opened.id,
      name: 'Hill Top School',
      accountSetup: flags(7),
      reportPreferences: { reportCardSettings: { reportCardTitle: 'Terminal Report' } },
    });
  });

  it('typed values are stored as numbers; text that is no number becomes 0 or none', async () => {
    const opened = await openWizard(4, { state: { resumeStep: 5 } });
    fireEvent.change(screen.getByLabelText('Termly Tuition'), { target: { value: '45000' } });
    fireEvent.change(screen.getByLabelText('Annual PTA'), { target: { value: 'lots' } });
    click('Save and Continue');
    await waitFor(() => expect(heading()).toBe('Tell Us About Your School'), { timeout: 30_000 });
    fireEvent.change(screen.getByLabelText('Year established'), { target: { value: '1998' } });
    click('Save and Continue');
    await waitFor(() => expect(heading()).toBe('Set Your Report Preferences'), {
      timeout: 30_000,
    });
    const [fees] = await session.server.requests('feesStructureSetup');
    const structure = inputOf(fees).feesStructure;
    expect(structure.termly.Tuition).toBe(45000);
    expect(structure.annual.PTA).toBe(0);
    const [profile] = await session.server.requests('profileSetup');
    expect(inputOf(profile).profile.establishedYear).toBe(1998);
    expect(opened.school()).toMatchObject({ profile: { establishedYear: 1998 } });
  });

  it('set up straight after sign-up, the school is saved and its administrator signs in next', async () => {
    const opened = await openWizard(6, { signedIn: false });
    expect(heading()).toBe('Set Your Report Preferences');
    click('Save and Finish');
    await waitFor(() => expect(opened.path()).toBe('/login/admin'), { timeout: 30_000 });
    expect(opened.messages).toContain(`success: ${SETUP_DONE} ${SIGN_IN_NEXT}`);
    expect(opened.messages.filter((m) => m.startsWith('error'))).toEqual([]);
    expect(await session.server.requests('reportPreferencesSetup')).toHaveLength(1);
  });
});
