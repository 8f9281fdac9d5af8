// @vitest-environment page
// The sports pages against the devserver: creating a meet, the houses it takes part with, the
// details editor, what a teacher who is not an official may do, live re-reads from another
// user's changes, the start list, and the lists without a connection.
import { ApolloProvider } from '@apollo/client';
import { cleanup, fireEvent, render, screen, within } from '@testing-library/react';
import { afterEach, beforeAll, describe, expect, it, vi } from 'vitest';
import type { DocumentNode } from 'graphql';
import { MemoryRouter, Route, Routes, useLocation } from 'react-router-dom';
import { devserverSuite } from '@test/support/devserverSuite';
import { channelRecorder } from '@test/support/channelRecorder';
import { useNodeFetchGlobals } from '@test/support/nodeFetchGlobals';
import { shows, until } from '@test/support/serverPageWorld';
import { OnlineFlagProvider } from '@/ui/data/onlineFlag';
import { mutateOrThrow, queryOrThrow } from '@/ui/data/serverCall';
import * as docs from '../api/sportsDocuments';
import { SPORTS_PAGES } from './sportsPages';

const suite = devserverSuite();
afterEach(() => {
  cleanup();
  vi.unstubAllEnvs();
  sessionStorage.clear();
});
// The cover photo is posted with the page's own fetch and form, as a browser sends them.
beforeAll(() => useNodeFetchGlobals());

const ADA = 'f00000000000000000000001';
const BOLA = 'f00000000000000000000002';

async function school() {
  return suite.server.seed({
    school: {
      email: 'admin@school.test',
      password: 'adminpass',
      name: 'Hill Top School',
      houses: [
        { id: 'house-red', name: 'Red', color: '#dc2626' },
        { id: 'house-blue', name: 'Blue', color: '#2563eb' },
      ],
    },
    teachers: [{ email: 'ada@school.test', firstName: 'Ada', lastName: 'Obi' }],
    records: {
      students: [
        { id: ADA, firstName: 'Ada', lastName: 'Eze', sex: 'FEMALE', house: 'Red' },
        { id: BOLA, firstName: 'Bola', lastName: 'Ade', sex: 'FEMALE', house: 'Blue' },
      ],
    },
  });
}

const call = async <T = Record<string, unknown>,>(
  token: string,
  doc: DocumentNode,
  variables: Record<string, unknown> = {},
) => mutateOrThrow<T>(suite.client(token).client, doc, variables);

/** A meet with both houses, a girls' 100m and two entered athletes. */
async function meetWithEvent(token: string) {
  const made = await call<{ createSportsMeet: { id: string } }>(token, docs.CREATE_SPORTS_MEET, {
    input: { name: 'Sports Day', startDate: '2026-03-10T00:00:00.000Z' },
  });
  const id = made.createSportsMeet.id;
  await call(token, docs.UPDATE_SPORTS_MEET, {
    id,
    input: { houses: ['house-red', 'house-blue'], pointsTable: [12, 9, 7, 5] },
  });
  const event = (
    await call<{ createSportsEvent: { id: string } }>(token, docs.CREATE_SPORTS_EVENT, {
      meetId: id,
      input: { name: '100m', gender: 'FEMALE', division: 'Junior' },
    })
  ).createSportsEvent.id;
  for (const [studentId, houseId] of [
    [ADA, 'house-red'],
    [BOLA, 'house-blue'],
  ]) {
    const athlete = await call<{ addSportsAthlete: { id: string } }>(
      token,
      docs.ADD_SPORTS_ATHLETE,
      {
        meetId: id,
        input: { studentId, houseId },
      },
    );
    await call(token, docs.ADD_SPORTS_ENTRY, {
      eventId: event,
      athleteId: athlete.addSportsAthlete.id,
    });
  }
  const read = await queryOrThrow<{ sportsMeet: { events: { entries: { id: string }[] }[] } }>(
    suite.client(token).client,
    docs.GET_SPORTS_MEET,
    { id },
  );
  return { id, event, entries: read.sportsMeet.events[0].entries.map((e) => e.id) };
}

function Where() {
  return <output aria-label="Path">{useLocation().pathname}</output>;
}

/** The sports tree under /admin, as the route table mounts it. */
function mount(token: string, path: string, { online = true, sockets = false } = {}) {
  const handle = suite.client(token, { offline: !online, sockets });
  const channel = channelRecorder();
  const P = SPORTS_PAGES;
  const Section = P['sports-section'];
  const Meets = P['sports-meets'];
  const Meet = P['sports-meet'];
  const Overview = P['sports-meet-overview'];
  render(
    <ApolloProvider client={handle.client}>
      <channel.wrapper>
        <OnlineFlagProvider online={online}>
          <MemoryRouter initialEntries={[path]}>
            <Where />
            <Routes>
              <Route path="/admin/sports" element={<Section />}>
                <Route index element={<Meets />} />
                <Route path=":meetId" element={<Meet />}>
                  <Route index element={<Overview />} />
                  {(
                    [
                      'overview',
                      'houses',
                      'events',
                      'athletes',
                      'heats',
                      'results',
                      'officials',
                    ] as const
                  ).map((p) => {
                    const Page = P[`sports-meet-${p}`];
                    return <Route key={p} path={p} element={<Page />} />;
                  })}
                </Route>
              </Route>
            </Routes>
          </MemoryRouter>
        </OnlineFlagProvider>
      </channel.wrapper>
    </ApolloProvider>,
  );
  return channel;
}

const path = () => screen.getByLabelText('Path').textContent ?? '';
const sent = async (operation: string) => (await suite.server.requests(operation)).length;

describe('the meets list', () => {
  it('creates a meet and opens its overview', async () => {
    const seeded = await school();
    const channel = mount(seeded.school.token, '/admin/sports');
    await until(shows('New meet'));
    expect(document.body.textContent).toContain('Create one above to get started.');
    fireEvent.change(screen.getByLabelText('Name'), { target: { value: 'Inter-House 2026' } });
    fireEvent.change(screen.getByLabelText('Starts'), { target: { value: '2026-03-10' } });
    fireEvent.click(screen.getByRole('button', { name: 'Create meet' }));
    await until(() => /^\/admin\/sports\/\w+\/overview$/.test(path()));
    expect(channel.messages).toContain(
      'success: Meet created. Choose its houses and add events next.',
    );
    await until(shows('This meet has no houses yet. Open Houses to choose who is taking part.'));
    expect(screen.getByRole('heading', { name: 'Overview' })).toBeTruthy();
    expect(document.body.textContent).toContain('Inter-House 2026');
    expect(screen.getByRole('navigation', { name: 'INTERHOUSE SPORTS' }).textContent).toContain(
      'Officials',
    );
  });

  it('says a connection is needed when the server cannot be reached', async () => {
    const seeded = await school();
    mount(seeded.school.token, '/admin/sports', { online: false });
    await until(shows("Couldn't load your meets. Interhouse Sports needs an internet connection."));
  });

  it('tells a teacher the admin has not set one up', async () => {
    const seeded = await school();
    mount(seeded.teachers[0].token, '/admin/sports');
    await until(shows('No meets yet.'));
    expect(document.body.textContent).toContain("Your admin hasn't set one up.");
    expect(screen.queryByText('New meet')).toBeNull();
  });
});

describe('a meet', () => {
  it('refuses to take out a house with athletes, sending nothing', async () => {
    const seeded = await school();
    const meet = await meetWithEvent(seeded.school.token);
    const before = await sent('UpdateSportsMeet');
    const channel = mount(seeded.school.token, `/admin/sports/${meet.id}/houses`);
    await until(() => screen.queryAllByRole('checkbox').length === 2);
    const [red] = screen.getAllByRole('checkbox');
    fireEvent.click(red);
    await until(() => channel.messages.length > 0);
    expect(channel.messages).toEqual(['error: Red has athletes in this meet. Remove them first.']);
    expect(await sent('UpdateSportsMeet')).toBe(before);
  });

  it('asks for the start day before saving the details', async () => {
    const seeded = await school();
    const meet = await meetWithEvent(seeded.school.token);
    const channel = mount(seeded.school.token, `/admin/sports/${meet.id}/overview`);
    await until(shows('Points for each place'));
    const before = await sent('UpdateSportsMeet');
    fireEvent.change(screen.getByLabelText('Starts'), { target: { value: '' } });
    fireEvent.click(screen.getByRole('button', { name: 'Save changes' }));
    await until(() => channel.messages.length > 0);
    expect(channel.messages).toEqual(['error: Choose the day the meet starts.']);
    expect(await sent('UpdateSportsMeet')).toBe(before);
  });

  it('shows a teacher who is not an official why results are closed, and hides Officials', async () => {
    const seeded = await school();
    const meet = await meetWithEvent(seeded.school.token);
    mount(seeded.teachers[0].token, `/admin/sports/${meet.id}/results`);
    await until(
      shows(
        'Only the admin or a sports official can enter results. Ask your admin to make you an official.',
      ),
    );
    expect(screen.getByRole('navigation', { name: 'INTERHOUSE SPORTS' }).textContent).not.toContain(
      'Officials',
    );
    await expect(
      call(seeded.teachers[0].token, docs.SAVE_SPORTS_EVENT_RESULTS, {
        eventId: meet.event,
        results: [],
      }),
    ).rejects.toThrow('Only the admin or a sports official can do this.');
  });

  it("follows another user's results in an untouched draft, and keeps a changed one", async () => {
    const seeded = await school();
    const admin = seeded.school.token;
    const meet = await meetWithEvent(admin);
    await call(admin, docs.SET_SPORTS_OFFICIAL, { staffId: seeded.teachers[0].id, enabled: true });
    mount(admin, `/admin/sports/${meet.id}/results`, { sockets: true });
    await until(shows('Choose an event to enter or correct its results.'));
    fireEvent.change(screen.getByLabelText('Event'), { target: { value: meet.event } });
    await until(shows('0 of 2 placed.'));
    // The subscription is taken in once the server has a listener for the meet.
    await until(
      async () =>
        (
          await suite.server.control<{ listeners: number }>(
            'GET',
            `/sports-listeners?meetId=${meet.id}`,
          )
        ).listeners === 1,
    );
    await call(seeded.teachers[0].token, docs.SAVE_SPORTS_EVENT_RESULTS, {
      eventId: meet.event,
      results: [{ entryId: meet.entries[0], position: 1, value: 12.3 }],
    });
    await until(shows('1 of 2 placed.'));
    const ada = screen.getByLabelText('Position of Ada Eze') as HTMLSelectElement;
    expect(ada.value).toBe('1');
    expect(document.body.textContent).toContain('\u{1F947} 12');

    // A changed draft stays when the server changes again.
    fireEvent.change(screen.getByLabelText('Position of Bola Ade'), { target: { value: '2' } });
    await call(seeded.teachers[0].token, docs.SAVE_SPORTS_EVENT_RESULTS, {
      eventId: meet.event,
      results: [
        { entryId: meet.entries[0], position: 3, value: null },
        { entryId: meet.entries[1], position: 4, value: null },
      ],
    });
    await until(shows('(2/2)'));
    expect((screen.getByLabelText('Position of Ada Eze') as HTMLSelectElement).value).toBe('1');
    expect((screen.getByLabelText('Position of Bola Ade') as HTMLSelectElement).value).toBe('2');
  });

  it('keeps lane clashes from being saved, saves the start list and undoes a draft', async () => {
    const seeded = await school();
    const admin = seeded.school.token;
    const meet = await meetWithEvent(admin);
    const channel = mount(admin, `/admin/sports/${meet.id}/heats`);
    await until(shows('Choose an event to set up its heats'));
    fireEvent.change(screen.getByLabelText('Event'), { target: { value: meet.event } });
    await until(shows('Start list'));
    fireEvent.change(screen.getByLabelText('Lane of Ada Eze'), { target: { value: '4' } });
    fireEvent.change(screen.getByLabelText('Lane of Bola Ade'), { target: { value: '4' } });
    await until(shows('Two athletes are in the same lane of the same heat.'));
    expect(screen.getAllByText('lane taken')).toHaveLength(2);
    const save = () => screen.getByRole('button', { name: 'Save start list' }) as HTMLButtonElement;
    expect(save().disabled).toBe(true);

    fireEvent.click(screen.getByRole('button', { name: 'Number the lanes' }));
    await until(() => !save().disabled);
    fireEvent.click(save());
    await until(() => channel.messages.includes('success: Start list saved.'));
    const [request] = await suite.server.requests('SetSportsEventLanes');
    expect((request.variables as { entries: unknown[] }).entries).toEqual([
      { entryId: meet.entries[0], heatId: null, lane: 1 },
      { entryId: meet.entries[1], heatId: null, lane: 2 },
    ]);
    await until(shows('Lane 2'));

    fireEvent.change(screen.getByLabelText('Lane of Ada Eze'), { target: { value: '7' } });
    fireEvent.click(screen.getByRole('button', { name: 'Undo' }));
    expect((screen.getByLabelText('Lane of Ada Eze') as HTMLInputElement).value).toBe('1');
  });

  it('says the meet is gone when the server has none', async () => {
    const seeded = await school();
    mount(seeded.school.token, '/admin/sports/5a0000000000000000000001/overview');
    await until(shows("This meet doesn't exist any more, or you can't open it."));
  });
});

/** Where the page sends pictures: the devserver, with the signed-in user's session. */
function uploadsAs(token: string) {
  vi.stubEnv('VITE_SERVER_ORIGIN', suite.server.url);
  sessionStorage.setItem('token', token);
}

const png = (name: string) =>
  // A Node buffer: typed arrays of jsdom's realm do not survive Node's File.
  new File([Buffer.alloc(16, 7)], name, { type: 'image/png' });

const pickCover = (file: File) =>
  fireEvent.change(document.getElementById('sports-meet-cover') as HTMLInputElement, {
    target: { files: [file] },
  });

const coverField = () => within(screen.getByRole('region', { name: 'Cover photo' }));

describe("the meet's cover photo", () => {
  it('uploads to the sports folder, is sent with the save, shows on the meet card and can be removed', async () => {
    const seeded = await school();
    const admin = seeded.school.token;
    const meet = await meetWithEvent(admin);
    uploadsAs(admin);
    const channel = mount(admin, `/admin/sports/${meet.id}/overview`);
    await until(shows('Points for each place'));
    expect(coverField().getByLabelText('Upload')).toBeTruthy();
    expect(coverField().queryByRole('img')).toBeNull();

    pickCover(png('track.png'));
    await until(() => coverField().queryByRole('img') !== null);
    const [upload] = await suite.server.requests('/image');
    expect(upload.variables).toEqual({
      folder: 'sports',
      files: { image: { name: 'track.png', mime: 'image/png', size: 16 } },
    });
    const link = coverField().getByRole('img').getAttribute('src') ?? '';
    expect(link).toMatch(new RegExp(`^${suite.server.url}/files/[0-9a-f]{24}/track\\.png$`));
    expect(coverField().getByLabelText('Replace')).toBeTruthy();
    // Nothing is sent until the details are saved.
    expect(await sent('UpdateSportsMeet')).toBe(1);

    fireEvent.click(screen.getByRole('button', { name: 'Save changes' }));
    await until(() => channel.messages.includes('success: Meet saved.'));
    const saves = await suite.server.requests('UpdateSportsMeet');
    expect((saves[1].variables as { input: { coverImage: unknown } }).input.coverImage).toBe(link);
    // The saved meet comes back with its cover, and the editor has nothing left to save.
    await until(() => screen.queryByRole('button', { name: 'Save changes' }) === null);
    expect(coverField().getByRole('img').getAttribute('src')).toBe(link);

    cleanup();
    mount(admin, '/admin/sports');
    await until(shows('Sports Day'));
    const card = screen.getByRole('button', { name: /Sports Day/ });
    expect(card.querySelector('img')?.getAttribute('src')).toBe(link);

    cleanup();
    const again = mount(admin, `/admin/sports/${meet.id}/overview`);
    await until(shows('Points for each place'));
    fireEvent.click(coverField().getByRole('button', { name: 'Remove' }));
    expect(coverField().queryByRole('img')).toBeNull();
    fireEvent.click(screen.getByRole('button', { name: 'Save changes' }));
    await until(() => again.messages.includes('success: Meet saved.'));
    const cleared = (await suite.server.requests('UpdateSportsMeet'))[2];
    expect((cleared.variables as { input: { coverImage: unknown } }).input.coverImage).toBeNull();
  });

  it.each([
    [
      "a refusal shows the server's words",
      async () => {
        await suite.server.control('POST', '/fail', {
          operation: '/image',
          code: 'INTERNAL',
          message: 'Storage is full.',
        });
      },
      'Storage is full.',
    ],
    [
      'a server out of reach says to check the connection',
      // Nothing listens on this port: the post fails before any answer.
      () => vi.stubEnv('VITE_SERVER_ORIGIN', 'http://127.0.0.1:9'),
      'Upload failed. Check your connection and try again.',
    ],
  ])('%s and keeps the cover as it was', async (_case, breakUploads, message) => {
    const seeded = await school();
    const admin = seeded.school.token;
    const meet = await meetWithEvent(admin);
    uploadsAs(admin);
    await breakUploads();
    const channel = mount(admin, `/admin/sports/${meet.id}/overview`);
    await until(shows('Points for each place'));
    pickCover(png('track.png'));
    await until(() => channel.messages.length > 0);
    expect(channel.messages).toEqual([`error: ${message}`]);
    await until(() => coverField().queryByLabelText('Upload') !== null);
    expect(coverField().queryByRole('img')).toBeNull();
    expect(screen.queryByRole('button', { name: 'Save changes' })).toBeNull();
  });
});

describe('who may run a meet', () => {
  // Each page that changes the meet, the line others read there, and what an operator gets.
  const PAGES = [
    [
      'events',
      'Events',
      'add events or entries',
      () => screen.queryByRole('button', { name: 'Add event' }),
    ],
    [
      'athletes',
      'Athletes',
      'add or remove athletes',
      () => screen.queryByRole('form', { name: 'Add someone else' }),
    ],
    [
      'heats',
      'Heats and lanes',
      'set heats and lanes',
      () => screen.queryByRole('button', { name: 'Add heat' }),
    ],
    [
      'results',
      'Enter results',
      'enter results',
      () => screen.queryByRole('button', { name: 'Save results' }),
    ],
  ] as const;

  it.each([
    ['the admin', 'admin', false],
    ['a teacher who is an official', 'official', false],
    ['a teacher who is not an official', 'teacher', true],
  ] as const)('%s', async (_who, user, readsTheLine) => {
    const seeded = await school();
    const meet = await meetWithEvent(seeded.school.token);
    const teacher = seeded.teachers[0];
    if (user === 'official')
      await call(seeded.school.token, docs.SET_SPORTS_OFFICIAL, {
        staffId: teacher.id,
        enabled: true,
      });
    const token = user === 'admin' ? seeded.school.token : teacher.token;
    for (const [page, title, what, operatorControl] of PAGES) {
      mount(token, `/admin/sports/${meet.id}/${page}`);
      await until(() => screen.queryByRole('heading', { name: title }) !== null);
      // The pages that work on one event show its controls once it is chosen.
      const picker = screen.queryByLabelText('Event');
      if (picker) fireEvent.change(picker, { target: { value: meet.event } });
      const line = `Only the admin or a sports official can ${what}. Ask your admin to make you an official.`;
      if (readsTheLine) {
        expect(document.body.textContent).toContain(line);
        expect(operatorControl()).toBeNull();
      } else {
        await until(() => operatorControl() !== null);
        expect(document.body.textContent).not.toContain('Only the admin or a sports official');
      }
      cleanup();
    }
  });
});
