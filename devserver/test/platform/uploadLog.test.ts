/* eslint-disable @typescript-eslint/no-explicit-any -- log entries are checked as loose JSON */
import { describe, expect, it } from 'vitest';
import { useServer } from '../support/harness.js';

describe('uploads in the request log', () => {
  const s = useServer();

  async function postImage(token?: string) {
    const form = new FormData();
    form.append('image', new Blob([new Uint8Array([1, 2, 3])], { type: 'image/png' }), 'a.png');
    form.append('folder', 'events');
    const res = await fetch(`${s.client.url}/image`, {
      method: 'POST',
      body: form,
      headers: token ? { authorization: `Bearer ${token}` } : {},
    });
    return { status: res.status, body: (await res.json()) as Record<string, any> };
  }

  it('records the fields, the file outline and whether a bearer came', async () => {
    const { school } = await s.client.seed();
    expect((await postImage(school.token)).status).toBe(200);
    expect((await postImage()).status).toBe(401);
    const { requests } = (await s.client.control('GET', '/requests?operation=%2Fimage')) as {
      requests: any[];
    };
    expect(requests).toHaveLength(2);
    expect(requests[0]).toMatchObject({
      operation: '/image',
      bearer: true,
      variables: {
        folder: 'events',
        files: { image: { name: 'a.png', mime: 'image/png', size: 3 } },
      },
    });
    // The token itself never reaches the log; the 200 answer shows the server accepted it.
    expect(requests[0].headers.authorization).toBe('Bearer [redacted]');
    expect(requests[1]).toMatchObject({ operation: '/image', bearer: false, variables: null });
  });

  it('answers an injected fault on an upload path with HTTP 500 and its message, once', async () => {
    const { school } = await s.client.seed();
    await s.client.control('POST', '/fail', { operation: '/image', code: 'X', message: 'x' });
    expect(await postImage(school.token)).toEqual({ status: 500, body: { message: 'x' } });
    expect((await postImage(school.token)).status).toBe(200);
  });
});
