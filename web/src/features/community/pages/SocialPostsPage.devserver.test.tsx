// @vitest-environment page
import { fireEvent, render, screen, within } from '@testing-library/react';
import { ApolloProvider } from '@apollo/client';
import { createMemoryRouter, Outlet, Route, RouterProvider, Routes } from 'react-router-dom';
import { describe, expect, it, vi } from 'vitest';
import { createRoutes } from '@/shell/routes/createRoutes';
import { ROUTE_TABLE } from '@/shell/routes/table';
import { PUBLISH_SOCIAL_POST } from '../api/socialDocuments';
import { OnlineFlagProvider } from '@/ui/data/onlineFlag';
import { setSchool } from '@/ui/store';
import { ConnectionNotice, NEEDS_CONNECTION_TEXT } from '@/ui/sync/ConnectionNotice';
import { channelRecorder } from '@test/support/channelRecorder';
import { useNodeFetchGlobals } from '@test/support/nodeFetchGlobals';
import { pageServerSuite } from '@test/support/pageServerSuite';
import { mountServerPage, shows, until } from '@test/support/serverPageWorld';
import { SOCIAL_PAGES } from '../socialRoutes';
import { SocialPostsPage } from './SocialPostsPage';

const suite = pageServerSuite();

const id = (prefix: string, n: number) => `${prefix}${String(n).padStart(24 - prefix.length, '0')}`;
const FOUNDERS = id('5b', 1);
const DRAFT = id('5b', 2);
const MEET_POST = id('5b', 3);
const RIVER_POST = id('5b', 4);
const OPEN_DAY = id('5b', 5);
const MEET = id('5c', 1);

async function school() {
  const own = await suite.server.seed({
    records: {
      social_posts: [
        {
          id: FOUNDERS,
          title: "Founders' Day",
          description: 'Fifty years of the school.',
          type: 'OTHER',
          customTypeLabel: "Founders' Day",
          startDate: '2026-05-02',
          location: 'Main hall',
          isPublished: true,
          reactionCount: 1,
        },
        {
          id: DRAFT,
          title: 'Quiz night',
          description: 'Houses compete.',
          type: 'QUIZ_COMPETITION',
          startDate: '2026-04-10',
          isPublished: false,
        },
        {
          id: OPEN_DAY,
          title: 'Open day',
          description: 'Come in.',
          type: 'MILESTONE',
          startDate: '2026-06-01',
          isPublished: false,
        },
        {
          id: MEET_POST,
          title: 'Sports Day 2026',
          description: 'Our meet.',
          type: 'SPORTS_DAY',
          customTypeLabel: 'Field day',
          startDate: '2026-03-14',
          isPublished: true,
          sportsMeet: MEET,
        },
      ],
    },
  });
  const river = await suite.server.seed({
    school: { email: 'office@river.test', password: 'riverpass', name: 'Riverside' },
    records: {
      social_posts: [
        {
          id: RIVER_POST,
          title: 'Choir night',
          description: 'Songs.',
          type: 'CULTURAL',
          startDate: '2026-02-01',
          isPublic: true,
          isPublished: true,
        },
      ],
      vote_sessions: [
        {
          title: 'Best voice',
          status: 'ACTIVE',
          socialPost: RIVER_POST,
          nominees: [
            { id: 'n1', nominee: { id: 'x1' }, voteCount: 4, isDisqualified: true },
            { id: 'n2', nominee: { id: 'x2' }, voteCount: 0, isDisqualified: false },
          ],
        },
      ],
    },
  });
  return { schoolId: own.school.id, token: own.school.token, river: river.school.token };
}

function mount(s: { schoolId: string; token: string }, path = '/admin/social') {
  return mountServerPage(
    suite,
    s.token,
    <Routes>
      <Route path="/admin/social" element={<SocialPostsPage />} />
      <Route path="/admin/social/:id" element={<SocialPostsPage />} />
      <Route path="/admin/sports/:id" element={<p>the meet page</p>} />
    </Routes>,
    { path, prepare: (store) => store.dispatch(setSchool({ id: s.schoolId } as never)) },
  );
}

const card = (title: string) => screen.getByRole('article', { name: title });
const dialog = () => screen.getByRole('dialog');
const field = (label: string) => within(dialog()).getByLabelText(label) as HTMLInputElement;
const said = (channel: { messages: string[] }, text: string) => () =>
  channel.messages.includes(text);

describe('social posts page', { timeout: 120_000 }, () => {
  it('lists the school’s posts with their type labels, marks and actions', async () => {
    const s = await school();
    mount(s);
    await until(() => screen.queryByRole('article', { name: 'Quiz night' }) !== null);
    expect(card("Founders' Day").textContent).toContain("Other — Founders' Day");
    expect(card("Founders' Day").textContent).toContain('⌖ Main hall');
    expect(card("Founders' Day").textContent).toContain('1 reaction');
    expect(card('Sports Day 2026').textContent).toContain('Sports Day');
    expect(card('Sports Day 2026').textContent).not.toContain('Field day');
    expect(within(card('Quiz night')).getByText('Draft')).toBeTruthy();
    expect(within(card('Quiz night')).queryByRole('button', { name: /Publish/ })).not.toBeNull();
    expect(within(card("Founders' Day")).queryByRole('button', { name: /Publish/ })).toBeNull();
    expect(within(card("Founders' Day")).queryByText('Draft')).toBeNull();
    expect(screen.queryByText('Choir night')).toBeNull();
  });

  it('creates a post only once title, description and start date are filled', async () => {
    const s = await school();
    const channel = mount(s);
    await until(() => screen.queryByRole('article', { name: 'Quiz night' }) !== null);
    fireEvent.click(screen.getByRole('button', { name: '+ New Post' }));
    const create = () => within(dialog()).getByRole('button', { name: 'Create Post' });
    expect(field('Type *').value).toBe('SPORTS_DAY');
    fireEvent.change(field('Title *'), { target: { value: 'Graduation 2026' } });
    fireEvent.change(field('Description *'), { target: { value: 'JSS3 and SS3 leave us.' } });
    fireEvent.click(create());
    expect(create()).toHaveProperty('disabled', true);
    fireEvent.change(field('Type *'), { target: { value: 'GRADUATION' } });
    fireEvent.change(field('Start Date *'), { target: { value: '2026-07-18' } });
    expect(create()).toHaveProperty('disabled', false);
    fireEvent.click(create());
    await until(said(channel, 'success: Post created'));
    await until(() => screen.queryByRole('article', { name: 'Graduation 2026' }) !== null);
    expect(screen.queryByRole('dialog')).toBeNull();
    expect(card('Graduation 2026').textContent).toContain('Graduation');
    expect(card('Graduation 2026').textContent).toContain('18 Jul 2026');
    const sent = await suite.server.requests('CreateSocialPost');
    expect(sent).toHaveLength(1);
    expect((sent[0]!.variables as { input: unknown }).input).toEqual({
      school: s.schoolId,
      title: 'Graduation 2026',
      description: 'JSS3 and SS3 leave us.',
      type: 'GRADUATION',
      customTypeLabel: null,
      isPublic: false,
      startDate: '2026-07-18',
      endDate: null,
      location: null,
      coverImage: null,
    });
  });

  it('edits with the type and start date shown disabled and sends neither', async () => {
    const s = await school();
    const channel = mount(s);
    await until(() => screen.queryByRole('article', { name: "Founders' Day" }) !== null);
    fireEvent.click(within(card("Founders' Day")).getByRole('button', { name: /Edit/ }));
    expect(screen.getByText('Edit Social Post')).toBeTruthy();
    expect(field('Type *').disabled).toBe(true);
    expect(field('Type *').value).toBe('OTHER');
    expect(field('Start Date *').disabled).toBe(true);
    expect(field('Start Date *').value).toBe('02/05/2026');
    fireEvent.change(field('Title *'), { target: { value: "Founders' Day 2026" } });
    fireEvent.click(within(dialog()).getByRole('button', { name: 'Save Changes' }));
    await until(said(channel, 'success: Post updated'));
    await until(() => screen.queryByRole('article', { name: "Founders' Day 2026" }) !== null);
    const [sent] = await suite.server.requests('UpdateSocialPost');
    const input = (sent!.variables as { input: Record<string, unknown> }).input;
    expect(input).toMatchObject({ id: FOUNDERS, title: "Founders' Day 2026" });
    expect(input).not.toHaveProperty('type');
    expect(input).not.toHaveProperty('startDate');
  });

  it('publishes a draft, and says so when the server refuses', async () => {
    const s = await school();
    const channel = mount(s);
    await until(() => screen.queryByRole('article', { name: 'Open day' }) !== null);
    fireEvent.click(within(card('Quiz night')).getByRole('button', { name: /Publish/ }));
    await until(said(channel, 'success: Post published'));
    await until(() => within(card('Quiz night')).queryByText('Draft') === null);

    // Published meanwhile from another computer: the server refuses a second publication.
    const elsewhere = await suite
      .client(s.token)
      .client.mutate({ mutation: PUBLISH_SOCIAL_POST, variables: { id: OPEN_DAY } });
    expect(elsewhere.data?.publishSocialPost?.isPublished).toBe(true);
    fireEvent.click(within(card('Open day')).getByRole('button', { name: /Publish/ }));
    await until(said(channel, 'error: Failed to publish post'));
    expect(channel.messages.filter((m) => m === 'success: Post published')).toHaveLength(1);
  });

  it('posts a photo update with its caption, and deletes a post after asking', async () => {
    const s = await school();
    // The picker uploads to the configured server with the signed-in token, as a browser form.
    useNodeFetchGlobals();
    vi.stubEnv('VITE_SERVER_ORIGIN', suite.server.url);
    sessionStorage.setItem('token', s.token);
    URL.createObjectURL = () => 'blob:test/1';
    URL.revokeObjectURL = () => {};
    const channel = mount(s);
    try {
      await until(() => screen.queryByRole('article', { name: "Founders' Day" }) !== null);
      fireEvent.click(
        within(card("Founders' Day")).getByRole('button', { name: '+ Add Photo Update' }),
      );
      const post = () => within(dialog()).getByRole('button', { name: 'Post Update' });
      expect(post()).toHaveProperty('disabled', true);
      const file = new File([Buffer.alloc(16, 7)], 'cake.png', { type: 'image/png' });
      fireEvent.change(dialog().querySelector('input[type=file]')!, { target: { files: [file] } });
      fireEvent.click(
        await within(dialog()).findByRole('button', { name: 'Add' }, { timeout: 30_000 }),
      );
      fireEvent.change(field('Caption'), { target: { value: 'Cutting the cake' } });
      fireEvent.click(post());
      await until(said(channel, 'success: Update posted'));
      const [sent] = await suite.server.requests('AppendSocialPostUpdate');
      expect((sent!.variables as { input: unknown }).input).toEqual({
        postId: FOUNDERS,
        media: expect.stringMatching(/\/files\/[0-9a-f]{24}\/cake\.png$/),
        caption: 'Cutting the cake',
      });

      fireEvent.click(within(card('Quiz night')).getByRole('button', { name: /Delete/ }));
      const question = await screen.findByRole('alertdialog');
      expect(question.textContent).toContain('Delete Post? This action cannot be reversed.');
      fireEvent.click(within(question).getByRole('button', { name: 'Delete' }));
      await until(said(channel, 'success: Post deleted'));
      await until(() => screen.queryByRole('article', { name: 'Quiz night' }) === null);
      expect(screen.queryByRole('article', { name: "Founders' Day" })).not.toBeNull();
    } finally {
      vi.unstubAllEnvs();
      sessionStorage.clear();
    }
  });

  it("opens another school's public post without Edit, with its votes counted", async () => {
    const s = await school();
    mount(s, `/admin/social/${RIVER_POST}`);
    await until(() => screen.queryByText('Photo updates') !== null);
    const detail = dialog();
    expect(detail.textContent).toContain('Choir night');
    expect(detail.textContent).toContain('Riverside');
    expect(detail.textContent).toContain('Best voice · Active · 0 votes');
    expect(within(detail).queryByRole('button', { name: /Edit/ })).toBeNull();
    expect(within(detail).queryByRole('button', { name: /Open the sports meet/ })).toBeNull();
  });

  it("opens the meet's own post with the way to its meet instead of Edit", async () => {
    const s = await school();
    mount(s, `/admin/social/${MEET_POST}`);
    await until(() => screen.queryByText('Photo updates') !== null);
    expect(within(dialog()).queryByRole('button', { name: /Edit/ })).toBeNull();
    fireEvent.click(within(dialog()).getByRole('button', { name: /Open the sports meet/ }));
    await until(shows('the meet page'));
  });

  it('says a post could not be loaded, and closing returns to the list', async () => {
    const s = await school();
    mount(s, `/admin/social/${id('5d', 9)}`);
    await until(shows('Post not found'));
    expect(dialog().textContent).toContain('This post could not be loaded.');
    fireEvent.click(within(dialog()).getByRole('button', { name: 'Close' }));
    await until(() => screen.queryByRole('dialog') === null);
    await until(() => screen.queryByRole('article', { name: 'Quiz night' }) !== null);
  });

  it('offline, the social route shows the connection notice', async () => {
    const s = await school();
    const handle = suite.client(s.token, { offline: true });
    const channel = channelRecorder();
    channel.store.dispatch(setSchool({ id: s.schoolId } as never));
    const Frame = () => (
      <>
        <ConnectionNotice />
        <Outlet />
      </>
    );
    const routes = createRoutes(ROUTE_TABLE, { 'admin-area': Frame, ...SOCIAL_PAGES });
    const router = createMemoryRouter(routes, { initialEntries: ['/admin/social'] });
    render(
      <ApolloProvider client={handle.client}>
        <channel.wrapper>
          <OnlineFlagProvider online={false}>
            <RouterProvider router={router} />
          </OnlineFlagProvider>
        </channel.wrapper>
      </ApolloProvider>,
    );
    await until(shows(NEEDS_CONNECTION_TEXT));
    expect(screen.getByText('TVH Social')).toBeTruthy();
  });
});
