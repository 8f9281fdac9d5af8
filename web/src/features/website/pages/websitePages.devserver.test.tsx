// @vitest-environment page
// The website screens against the devserver: editing a screen and publishing, what a save
// sends, a refused save, the staff member's overview, the address and domains, page and colour
// checks, the items the site shows, the inbox and result PINs.
import { ApolloProvider } from '@apollo/client';
import { cleanup, fireEvent, render, renderHook, screen, within } from '@testing-library/react';
import type { DocumentNode } from 'graphql';
import { afterEach, describe, expect, it } from 'vitest';
import { MemoryRouter, Route, Routes } from 'react-router-dom';
import { devserverSuite } from '@test/support/devserverSuite';
import { channelRecorder } from '@test/support/channelRecorder';
import { shows, until } from '@test/support/serverPageWorld';
import { OnlineFlagProvider } from '@/ui/data/onlineFlag';
import { mutateOrThrow } from '@/ui/data/serverCall';
import { setSchool } from '@/ui/store/schoolSlice';
import * as docs from '../api/websiteDocuments';
import { useWebsite } from '../WebsiteProvider';
import { OverviewPage } from './OverviewPage';
import { WEBSITE_SCREENS, WebsiteLayout } from './WebsiteLayout';

const suite = devserverSuite();
afterEach(() => cleanup());

async function school(extra: Record<string, unknown> = {}) {
  return suite.server.seed({
    teachers: [
      {
        email: 'web@school.test',
        firstName: 'Ada',
        lastName: 'Obi',
        permissions: ['MANAGE_WEBSITE'],
      },
    ],
    ...extra,
  });
}

const call = (token: string, doc: DocumentNode, variables: Record<string, unknown> = {}) =>
  mutateOrThrow(suite.client(token).client, doc, variables);

function mount(token: string, path: string, storeSchool?: Record<string, unknown>) {
  const handle = suite.client(token);
  const channel = channelRecorder();
  if (storeSchool) channel.store.dispatch(setSchool(storeSchool as never));
  render(
    <ApolloProvider client={handle.client}>
      <channel.wrapper>
        <OnlineFlagProvider online>
          <MemoryRouter initialEntries={[path]}>
            <Routes>
              <Route path="/admin/website" element={<WebsiteLayout />}>
                <Route index element={<OverviewPage />} />
                {WEBSITE_SCREENS.map(({ key, Page }) => (
                  <Route key={key} path={key} element={<Page />} />
                ))}
              </Route>
              <Route path="/teacher/admin/website/*" element={<WebsiteLayout asStaff />} />
            </Routes>
          </MemoryRouter>
        </OnlineFlagProvider>
      </channel.wrapper>
    </ApolloProvider>,
  );
  return channel;
}

const type = (label: RegExp | string, value: string) =>
  fireEvent.change(screen.getByLabelText(label), { target: { value } });
const box = (name: RegExp) => screen.getByRole('textbox', { name }) as HTMLInputElement;
const button = (name: string | RegExp) => screen.getByRole('button', { name });
const nav = (name: string) =>
  within(screen.getByRole('navigation', { name: 'SCHOOL WEBSITE' })).getByRole('button', { name });
const sent = async (operation: string) =>
  (await suite.server.requests(operation)).map((r) => r.variables as Record<string, unknown>);

describe('editing and publishing', () => {
  it('saves the home page alone, then publishes and switches the site on', async () => {
    const seeded = await school();
    const channel = mount(seeded.school.token, '/admin/website/home');
    await until(shows('Hero slides'));
    expect(screen.queryByText('You have unsaved changes.')).toBeNull();
    fireEvent.change(box(/^Tagline/), { target: { value: 'Nurturing leaders since 1995' } });
    await until(shows('You have unsaved changes.'));
    fireEvent.click(button('Save draft'));
    await until(() =>
      channel.messages.includes("success: Draft saved. Publish when you're ready."),
    );
    await until(() => screen.queryByText('You have unsaved changes.') === null);
    const [save] = await sent('SaveSchoolWebsiteDraft');
    const input = save.input as Record<string, unknown>;
    expect(Object.keys(input).sort()).toEqual([
      'heroSlides',
      'mission',
      'tagline',
      'vision',
      'welcome',
    ]);
    expect(input.tagline).toBe('Nurturing leaders since 1995');
    expect(JSON.stringify(input)).not.toMatch(/"id"|__typename/);

    fireEvent.click(nav('Overview'));
    await until(shows('Unpublished changes'));
    expect(document.body.textContent).toContain('Never published');
    expect(document.body.textContent).toContain('Not live');
    fireEvent.click(button('Publish website'));
    await until(() => channel.messages.includes('success: Published — your website is updated.'));
    await until(shows('Last published'));
    expect(document.body.textContent).not.toContain('Unpublished changes');
    expect(button('Publish changes')).toBeTruthy();
    fireEvent.click(screen.getByLabelText('Website is switched on'));
    await until(() => channel.messages.includes('success: Website switched on.'));
    await until(shows('Live'));
    expect(document.body.textContent).not.toContain('Not live');
  });

  it('keeps a refused save dirty with the server message, and Undo restores the draft', async () => {
    const seeded = await school();
    await call(seeded.school.token, docs.SAVE_SCHOOL_WEBSITE_DRAFT, {
      input: { mission: 'To teach' },
    });
    const channel = mount(seeded.school.token, '/admin/website/home');
    await until(() => screen.queryByRole('textbox', { name: /^Mission/ }) !== null);
    expect(box(/^Mission/).value).toBe('To teach');
    fireEvent.change(box(/^Mission/), { target: { value: 'To learn' } });
    await suite.server.control('POST', '/fail', {
      operation: 'SaveSchoolWebsiteDraft',
      code: 'BAD_USER_INPUT',
      message: 'The draft is locked.',
    });
    fireEvent.click(button('Save draft'));
    await until(() => channel.messages.includes('error: The draft is locked.'));
    expect(document.body.textContent).toContain('You have unsaved changes.');
    expect(button('Save draft')).not.toHaveProperty('disabled', true);
    fireEvent.click(
      within(screen.getByRole('region', { name: 'Unsaved changes' })).getByRole('button', {
        name: 'Undo',
      }),
    );
    expect(box(/^Mission/).value).toBe('To teach');
    expect(screen.queryByText('You have unsaved changes.')).toBeNull();
  });

  it('throws a clear error when a screen is used outside the provider', () => {
    expect(() => renderHook(() => useWebsite())).toThrow(
      'useWebsite must be used inside <WebsiteProvider>',
    );
  });
});

describe('the overview', () => {
  it('tells staff who decides the switch and address, and offers them no PINs', async () => {
    const seeded = await school();
    const teacher = seeded.teachers[0].token;
    mount(teacher, '/teacher/admin/website');
    await until(shows('The website is switched off.'));
    expect(document.body.textContent).toContain(
      "The website is switched off. Only the school's admin can switch it on or off, or change its address and domains.",
    );
    expect(screen.queryByLabelText('Website is switched on')).toBeNull();
    expect(screen.queryByLabelText(/^TVH address/)).toBeNull();
    expect(screen.queryByRole('button', { name: 'Result PINs' })).toBeNull();
    fireEvent.click(nav('Inbox'));
    await until(shows('Nothing here yet.'));
    await expect(
      call(teacher, docs.GENERATE_RESULT_PINS, { input: { count: 1, maxUses: 1 } }),
    ).rejects.toThrow('Your role cannot do this.');
  });

  it('ticks the switch only as the server has it: off, refused, on, and off again', async () => {
    const seeded = await school();
    const channel = mount(seeded.school.token, '/admin/website');
    const theSwitch = () => screen.getByRole('checkbox') as HTMLInputElement;
    await until(() => screen.queryByRole('checkbox') !== null);
    const states = () => [theSwitch().checked, theSwitch().labels?.[0]?.textContent];
    expect(states()).toEqual([false, 'Website is switched on']);

    await suite.server.control('POST', '/fail', {
      operation: 'UpdateSchoolWebsiteSettings',
      code: 'BAD_USER_INPUT',
      message: 'The site cannot be switched now.',
    });
    fireEvent.click(theSwitch());
    await until(() => channel.messages.includes('error: The site cannot be switched now.'));
    await until(() => !theSwitch().disabled);
    expect(states()).toEqual([false, 'Website is switched on']);

    fireEvent.click(theSwitch());
    await until(() => channel.messages.includes('success: Website switched on.'));
    await until(() => theSwitch().checked);
    expect(states()).toEqual([true, 'Website is switched on']);
    expect(document.body.textContent).not.toContain('While switched off');

    fireEvent.click(theSwitch());
    await until(() => !theSwitch().checked);
    expect(states()).toEqual([false, 'Website is switched on']);
  });

  it('types the address the server accepts and shows each domain by its state', async () => {
    const seeded = await school();
    const admin = seeded.school.token;
    for (const domain of ['a.hilltop.ng', 'b.hilltop.ng', 'c.hilltop.ng'])
      await call(admin, docs.ADD_SCHOOL_WEBSITE_DOMAIN, { domain });
    await suite.server.control('POST', '/website/domain', {
      domain: 'b.hilltop.ng',
      status: 'VERIFIED',
    });
    await suite.server.control('POST', '/website/domain', {
      domain: 'c.hilltop.ng',
      status: 'REJECTED',
    });
    const channel = mount(admin, '/admin/website');
    await until(shows('c.hilltop.ng'));
    const rows = screen
      .getAllByRole('row')
      .slice(1)
      .map((r) => r.textContent);
    expect(rows).toEqual([
      expect.stringContaining('Waiting to connect'),
      expect.stringContaining('Connected'),
      expect.stringContaining("Couldn't connect"),
    ]);
    expect(document.body.textContent).toContain(
      'While switched off, nobody can open the website, even after publishing.',
    );
    expect(button('Change address')).toHaveProperty('disabled', true);
    type(/^TVH address/, 'Green Field_Academy!');
    expect((screen.getByLabelText(/^TVH address/) as HTMLInputElement).value).toBe(
      'greenfieldacademy',
    );
    fireEvent.click(button('Change address'));
    await until(() => channel.messages.includes('success: Web address updated.'));
    await until(shows('https://greenfieldacademy.sites.tvh.example'));
    fireEvent.click(button('Remove a.hilltop.ng'));
    await until(() => channel.messages.includes('success: Domain removed.'));
    expect(button('Add domain')).toHaveProperty('disabled', true);
    type(/^Domain/, ' d.hilltop.ng ');
    fireEvent.click(button('Add domain'));
    await until(() =>
      channel.messages.includes("success: Domain added. We'll confirm when it's connected."),
    );
    expect((screen.getByLabelText(/^Domain/) as HTMLInputElement).value).toBe('');
    expect((await sent('AddSchoolWebsiteDomain')).at(-1)).toEqual({ domain: 'd.hilltop.ng' });
  });
});

describe('checks that block a save', () => {
  it('names the first page problem while it stands and blocks Save draft', async () => {
    const seeded = await school();
    mount(seeded.school.token, '/admin/website/pages');
    await until(() => !!screen.queryByRole('button', { name: '+ New page' }));
    fireEvent.click(button('+ New page'));
    await until(shows('Page 1 needs a title.'));
    expect(button('Save draft')).toHaveProperty('disabled', true);
    for (const [title, problem] of [
      ['?!', '“?!” needs an address with letters or numbers.'],
      ['Gallery', '“/gallery” is a built-in page. Choose another address.'],
    ]) {
      type(/^Title/, title);
      await until(shows(problem));
      expect(button('Save draft')).toHaveProperty('disabled', true);
    }
    type(/^Title/, 'Sports');
    await until(() => screen.queryByRole('alert') === null);
    fireEvent.click(button('+ New page'));
    type(/^Title/, 'sports');
    await until(shows('Two pages use the address “/sports”.'));
    expect(button('Save draft')).toHaveProperty('disabled', true);
    type(/^Title/, 'Uniform');
    await until(() => screen.queryByRole('alert') === null);
    fireEvent.click(button('Save draft'));
    await until(async () => (await sent('SaveSchoolWebsiteDraft')).length === 1);
    const [save] = await sent('SaveSchoolWebsiteDraft');
    expect(save.input).toEqual({
      pages: [
        { slug: '', title: 'Sports', bodyHtml: '', inNav: true, order: 0 },
        { slug: '', title: 'Uniform', bodyHtml: '', inNav: true, order: 1 },
      ],
    });
  });

  it('checks colours and falls back to the school colour or the default', async () => {
    const seeded = await school();
    const channel = mount(seeded.school.token, '/admin/website/look', {
      id: seeded.school.id,
      branding: { themeColor: '#0000FF' },
    });
    await until(() => !!screen.queryByLabelText(/^Main colour/));
    const swatch = (name: string) =>
      (screen.getByTestId(`${name} swatch`) as HTMLElement).style.background;
    expect(swatch('Main colour')).toBe('rgb(31, 78, 140)');
    expect(swatch('Accent colour')).toBe('rgb(224, 165, 38)');
    type(/^Main colour/, '#1F4E8');
    await until(shows('Colours must look like #1f4e8c.'));
    expect(button('Save draft')).toHaveProperty('disabled', true);
    type(/^Main colour/, '#1F4E8C');
    await until(() => screen.queryByRole('alert') === null);
    fireEvent.click(button('Save draft'));
    await until(() =>
      channel.messages.includes("success: Draft saved. Publish when you're ready."),
    );
    expect(((await sent('SaveSchoolWebsiteDraft'))[0].input as { theme: unknown }).theme).toEqual({
      primary: '#1F4E8C',
      secondary: '',
      font: 'MODERN',
      layout: 'STANDARD',
    });
    fireEvent.click(screen.getAllByRole('button', { name: 'Use default' })[0]);
    await until(shows('You have unsaved changes.'));
    expect(swatch('Main colour')).toBe('rgb(31, 78, 140)');
    fireEvent.click(button('Save draft'));
    await until(async () => (await sent('SaveSchoolWebsiteDraft')).length === 2);
    expect(
      ((await sent('SaveSchoolWebsiteDraft'))[1].input as { theme: { primary: string } }).theme
        .primary,
    ).toBe('');
  });

  it('needs a name for every leader, keeps a core value once and orders the team', async () => {
    const seeded = await school();
    mount(seeded.school.token, '/admin/website/about');
    await until(() => !!screen.queryByRole('button', { name: '+ Add person' }));
    for (let i = 0; i < 2; i++) {
      type(/^Add a value/, 'Integrity');
      fireEvent.click(button('Add'));
    }
    expect(
      within(screen.getByRole('list', { name: 'Core values' })).getAllByRole('listitem'),
    ).toHaveLength(1);
    fireEvent.click(button('+ Add person'));
    await until(shows('Every leadership entry needs a name before you can save.'));
    expect(button('Save draft')).toHaveProperty('disabled', true);
    type(/^Name/, 'Mrs Obi');
    fireEvent.click(button('+ Add person'));
    screen
      .getAllByLabelText(/^Name/)
      .forEach((field, i) =>
        fireEvent.change(field, { target: { value: ['Mrs Obi', 'Mr Ade'][i] } }),
      );
    fireEvent.click(button('Move Mr Ade up'));
    await until(() => screen.queryByRole('alert') === null);
    fireEvent.click(button('Save draft'));
    await until(async () => (await sent('SaveSchoolWebsiteDraft')).length === 1);
    const input = (await sent('SaveSchoolWebsiteDraft'))[0].input as {
      coreValues: string[];
      leadership: { name: string; order: number }[];
    };
    expect(input.coreValues).toEqual(['Integrity']);
    expect(input.leadership.map((p) => [p.name, p.order])).toEqual([
      ['Mr Ade', 0],
      ['Mrs Obi', 1],
    ]);
  });
});

describe('the items on the site', () => {
  it('sends the opposite of what a box shows, reads again, and says when a tab is empty or failed', async () => {
    const seeded = await school({
      records: {
        events: [
          { title: 'Sports Day', location: 'Main field', startDate: '2026-03-10T09:00:00.000Z' },
        ],
      },
    });
    const channel = mount(seeded.school.token, '/admin/website/items');
    await until(shows('No facilities yet.'));
    fireEvent.click(screen.getByRole('tab', { name: 'Events' }));
    await until(shows('Sports Day'));
    const box = screen.getByLabelText('Sports Day: Hidden') as HTMLInputElement;
    fireEvent.click(box);
    expect(box.disabled).toBe(true);
    await until(() => !!screen.queryByLabelText('Sports Day: On website'));
    expect(await sent('SetWebsiteVisibility')).toEqual([
      { kind: 'EVENT', id: seeded.records.events[0], isPublic: true },
    ]);
    expect((await sent('GetWebsiteItems')).filter((v) => v.kind === 'EVENT')).toHaveLength(2);
    await suite.server.control('POST', '/fail', {
      operation: 'SetWebsiteVisibility',
      code: 'FORBIDDEN',
      message: 'Not yours.',
    });
    fireEvent.click(screen.getByLabelText('Sports Day: On website'));
    await until(() => channel.messages.includes('error: Not yours.'));
    expect(screen.getByLabelText('Sports Day: On website')).toBeTruthy();
    await suite.server.control('POST', '/fail', {
      operation: 'GetWebsiteItems',
      code: 'INTERNAL_SERVER_ERROR',
      message: 'down',
    });
    fireEvent.click(screen.getByRole('tab', { name: 'Policies' }));
    await until(shows("Couldn't load policies. Check your connection."));
    fireEvent.click(screen.getByRole('tab', { name: 'Announcements' }));
    await until(shows('No announcements yet.'));
  });
});

describe('the inbox', () => {
  it('filters and pages, shows an application and saves a status and a note', async () => {
    const seeded = await school();
    await suite.server.control('POST', '/website/submission', {
      schoolId: seeded.school.id,
      type: 'ADMISSION',
      name: 'Mrs Eze',
      phone: '+2348000000000',
      email: 'eze@mail.test',
      childFirstName: 'Chidi',
      childLastName: 'Eze',
      childDob: '2015-04-02',
      classSought: 'JSS 1',
      previousSchool: 'Bright Start',
      message: 'We are moving to town.',
      createdAt: '2026-02-01T10:00:00.000Z',
    });
    for (let i = 0; i < 31; i++)
      await suite.server.control('POST', '/website/submission', {
        schoolId: seeded.school.id,
        type: 'CONTACT',
        name: `Parent ${i}`,
        subject: `Question ${i}`,
        createdAt: new Date(Date.UTC(2026, 0, 1, 0, i)).toISOString(),
      });
    const channel = mount(seeded.school.token, '/admin/website/inbox');
    await until(shows('Application: Chidi Eze'));
    expect(document.body.textContent).toContain('32 new');
    expect(document.body.textContent).toContain('32 in total');
    expect(document.body.textContent).toContain('For JSS 1 · born 02 Apr 2015 · from Bright Start');
    const card = screen.getByRole('article', { name: 'Application: Chidi Eze' });
    expect(within(card).getByRole('link', { name: '+2348000000000' }).getAttribute('href')).toBe(
      'tel:+2348000000000',
    );
    expect(within(card).getByRole('link', { name: 'eze@mail.test' }).getAttribute('href')).toBe(
      'mailto:eze@mail.test',
    );
    expect(button('Newer')).toHaveProperty('disabled', true);

    const save = within(card).getByRole('button', { name: 'Save note' });
    expect(save).toHaveProperty('disabled', true);
    fireEvent.change(within(card).getByLabelText(/^Note/), { target: { value: 'Call on Monday' } });
    expect(save).toHaveProperty('disabled', false);
    fireEvent.click(save);
    await until(async () => (await sent('UpdateSchoolSiteSubmission')).length === 1);
    fireEvent.change(within(card).getByLabelText(/^Status/), { target: { value: 'CONTACTED' } });
    await until(shows('31 new'));
    expect(await sent('UpdateSchoolSiteSubmission')).toEqual([
      expect.objectContaining({ staffNote: 'Call on Monday' }),
      expect.objectContaining({ status: 'CONTACTED' }),
    ]);
    expect(channel.messages.filter((m) => m.startsWith('error'))).toEqual([]);

    fireEvent.click(screen.getByRole('tab', { name: 'Messages' }));
    await until(shows('31 in total'));
    fireEvent.click(button('Older'));
    await until(shows('Question 0'));
    expect(button('Older')).toHaveProperty('disabled', true);
    expect(button('Newer')).toHaveProperty('disabled', false);
    fireEvent.change(screen.getByLabelText(/^Filter by status/), {
      target: { value: 'CONTACTED' },
    });
    await until(shows('Nothing here yet.'));
    expect((await sent('GetSchoolSiteSubmissions')).at(-1)).toEqual({
      type: 'CONTACT',
      status: 'CONTACTED',
      page: 1,
      limit: 30,
    });
  });
});

describe('result PINs', () => {
  it('makes cards once, sends the form as numbers, and lists the batch', async () => {
    const seeded = await school();
    await call(seeded.school.token, docs.SAVE_SCHOOL_WEBSITE_DRAFT, {
      input: { sections: { showResultChecker: false } },
    });
    mount(seeded.school.token, '/admin/website/pins', {
      id: seeded.school.id,
      name: 'Hill Top School',
      session: { terms: [{ _id: 'term-1', name: 'First Term' }] },
    });
    await until(shows('No cards generated yet.'));
    // The website's settings are read apart from the batches, and may answer after them.
    await until(
      shows(
        'The result checker is switched off on your website. Turn it on in Look & settings, then publish.',
      ),
    );
    type(/^How many cards/, '');
    expect(button('Generate')).toHaveProperty('disabled', true);
    type(/^How many cards/, '3');
    type(/^Uses per card/, '2');
    type(/^Expires on/, '2026-07-31');
    expect(screen.getByRole('option', { name: 'First Term' })).toBeTruthy();
    fireEvent.click(button('Generate'));
    await until(shows('3 new cards — RP-'));
    expect(screen.getAllByText(/^Serial:/)).toHaveLength(3);
    expect(document.body.textContent).toContain(
      "Print or download these now — the PINs can't be shown again once you leave this page.",
    );
    const [generated] = await sent('GenerateResultPins');
    expect(generated.input).toEqual({
      count: 3,
      maxUses: 2,
      termId: null,
      expiresAt: new Date(2026, 6, 31, 23, 59, 59).toISOString(),
      label: null,
    });
    await until(() => screen.queryByText('No cards generated yet.') === null);
    const batch = within(screen.getByRole('region', { name: 'Batches' }));
    fireEvent.click(button('Done'));
    expect(screen.queryAllByText(/^Serial:/)).toHaveLength(0);
    expect(button('Generate')).toBeTruthy();

    fireEvent.click(batch.getByRole('button', { name: /^Disable RP-/ }));
    await until(() => !!batch.queryByText('Disabled'));
    expect(batch.getByRole('button', { name: /^Enable RP-/ })).toBeTruthy();
    fireEvent.click(batch.getByRole('button', { name: /^RP-/ }));
    await until(() => batch.queryAllByText('Not used yet').length === 3);
    expect(batch.getAllByText('0 / 2')).toHaveLength(3);
  });
});
