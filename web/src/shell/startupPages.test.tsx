// @vitest-environment page
import { act, cleanup, render, screen, waitFor } from '@testing-library/react';
import { createMemoryRouter, Outlet, RouterProvider, useRouteError } from 'react-router-dom';
import { afterEach, describe, expect, it, vi } from 'vitest';
import { createRoutes, type PageRegistry } from './routes/createRoutes';
import { area, page } from './routes/build';
import { startupRegistry } from './startupPages';

const TABLE = [
  page('first', 'first-page', 'shell'),
  area(
    'admin',
    'admin-frame',
    'shell',
    [page('built', 'built-page', 'students', { props: { tone: 'blue' } })],
    {
      errorPage: 'first-error',
    },
  ),
  area('later', 'later-section', 'shell', [page('todo', 'later-page', 'students')]),
];

function ErrorPage() {
  return <p>error page: {String((useRouteError() as Error).message)}</p>;
}

const FIRST: PageRegistry = {
  'first-page': () => <p>first page</p>,
  'first-error': ErrorPage,
};

const REST: PageRegistry = {
  'admin-frame': () => (
    <div>
      admin frame <Outlet />
    </div>
  ),
  'built-page': (props) => <p>built page {String(props.tone ?? '')}</p>,
};

/** A load the test settles by hand. */
function manualLoad() {
  const calls: Array<{ resolve: (r: PageRegistry) => void; reject: (e: Error) => void }> = [];
  const load = vi.fn(
    () =>
      new Promise<PageRegistry>((resolve, reject) => {
        calls.push({ resolve, reject });
      }),
  );
  return { load, calls };
}

function show(registry: PageRegistry, path: string) {
  const router = createMemoryRouter(createRoutes(TABLE, registry), { initialEntries: [path] });
  return render(<RouterProvider router={router} />);
}

afterEach(cleanup);

describe('the pages a window starts with', () => {
  it('draws a first page at once, without loading the rest', () => {
    const { load } = manualLoad();
    show(startupRegistry(TABLE, FIRST, [load]).registry, '/first');
    expect(screen.getByText('first page')).toBeTruthy();
    expect(load).not.toHaveBeenCalled();
  });

  it.each([
    ['a built page with its props, inside its built frame', '/admin/built', 'built page blue'],
    ['the placeholder of a page not built yet', '/later/todo', 'Later page'],
  ])('draws %s once the rest has loaded', async (_name, path, text) => {
    const { load, calls } = manualLoad();
    show(startupRegistry(TABLE, FIRST, [load]).registry, path);
    expect(screen.queryByText(text, { exact: false })).toBeNull();
    await waitFor(() => expect(calls).toHaveLength(1));
    await act(async () => calls[0].resolve(REST));
    expect(await screen.findByText(text, { exact: false })).toBeTruthy();
    expect(load).toHaveBeenCalledTimes(1);
  });

  it('shows a failed load on the error page, and the next draw loads again', async () => {
    vi.spyOn(console, 'error').mockImplementation(() => undefined);
    const { load, calls } = manualLoad();
    const { registry } = startupRegistry(TABLE, FIRST, [load]);
    show(registry, '/admin/built');
    await waitFor(() => expect(calls).toHaveLength(1));
    await act(async () => calls[0].reject(new Error('chunk missing')));
    expect(await screen.findByText('error page: chunk missing')).toBeTruthy();

    cleanup();
    show(registry, '/admin/built');
    await waitFor(() => expect(calls).toHaveLength(2));
    await act(async () => calls[1].resolve(REST));
    expect(await screen.findByText('built page', { exact: false })).toBeTruthy();
  });

  it('once preloaded, draws a later page in its first frame', async () => {
    const { load, calls } = manualLoad();
    const { registry, preload } = startupRegistry(TABLE, FIRST, [load]);
    preload();
    preload();
    expect(load).toHaveBeenCalledTimes(1);
    await act(async () => calls[0].resolve(REST));
    show(registry, '/admin/built');
    // No wait: the page is there in the render's own output.
    expect(screen.getByText('admin frame', { exact: false })).toBeTruthy();
    expect(screen.getByText('built page', { exact: false })).toBeTruthy();
  });

  it('draws the area from its own small registry while the rest is still loading', async () => {
    const area = manualLoad();
    const rest = manualLoad();
    const { registry, preloadFirst } = startupRegistry(TABLE, FIRST, [area.load, rest.load]);
    preloadFirst();
    expect(rest.load).not.toHaveBeenCalled();
    await act(async () => area.calls[0].resolve({ 'admin-frame': REST['admin-frame'] }));
    show(registry, '/admin/built');
    // The area is there in the first frame; its page follows once the rest has loaded.
    expect(screen.getByText('admin frame', { exact: false })).toBeTruthy();
    expect(screen.queryByText('built page', { exact: false })).toBeNull();
    await waitFor(() => expect(rest.calls).toHaveLength(1));
    await act(async () => rest.calls[0].resolve(REST));
    expect(await screen.findByText('built page blue')).toBeTruthy();
    expect(area.load).toHaveBeenCalledTimes(1);
  });

  it('reads the rest in the idle moment after a page of the area chunk has been drawn', async () => {
    const area = manualLoad();
    const rest = manualLoad();
    const { registry, preloadFirst } = startupRegistry(TABLE, FIRST, [area.load, rest.load]);
    preloadFirst();
    await act(async () => area.calls[0].resolve({ 'admin-frame': REST['admin-frame'] }));
    expect(rest.load).not.toHaveBeenCalled();
    show(registry, '/admin');
    expect(screen.getByText('admin frame', { exact: false })).toBeTruthy();
    // Nothing on the page asks for the rest: the area's having been drawn is what reads it.
    await waitFor(() => expect(rest.calls).toHaveLength(1));
    await act(async () => rest.calls[0].resolve(REST));
    expect(area.load).toHaveBeenCalledTimes(1);
  });

  it('reads the registries in order when preloaded, and shows a placeholder only once all are in', async () => {
    const area = manualLoad();
    const rest = manualLoad();
    const { registry, preload } = startupRegistry(TABLE, FIRST, [area.load, rest.load]);
    preload();
    expect(rest.load).not.toHaveBeenCalled();
    await act(async () => area.calls[0].resolve({}));
    await waitFor(() => expect(rest.calls).toHaveLength(1));
    show(registry, '/later/todo');
    expect(screen.queryByText('Later page', { exact: false })).toBeNull();
    await act(async () => rest.calls[0].resolve(REST));
    expect(await screen.findByText('Later page', { exact: false })).toBeTruthy();
  });
});
