import { describe, expect, it } from 'vitest';
import { normaliseStartPath } from './startPath';

function opened(pathname: string, search = '') {
  const replaced: string[] = [];
  const location = { pathname, search, hash: '' } as Location;
  const history = {
    state: null,
    replaceState: (_state: unknown, _title: string, url: string) => replaced.push(url),
  } as unknown as History;
  return { location, history, replaced };
}

const storage = (auth: string | null) => ({ getItem: () => auth });

describe('the path the window starts at', () => {
  it.each([
    ['nobody has signed in here', null, '/login'],
    ['what is kept is no sign-in', '{"name":"no id"}', '/login'],
    ['someone has signed in here', '{"id":"a1","name":"Ama","type":"admin"}', '/'],
  ])('when %s, the host’s page opens at %s', (_case, auth, start) => {
    const { location, history, replaced } = opened('/index.html', '?from=update');
    normaliseStartPath(location, history, storage(auth));
    expect(replaced).toEqual([`${start}?from=update`]);
  });

  it('leaves any other path as it is', () => {
    const { location, history, replaced } = opened('/admin');
    normaliseStartPath(location, history, storage(null));
    expect(replaced).toEqual([]);
  });
});
