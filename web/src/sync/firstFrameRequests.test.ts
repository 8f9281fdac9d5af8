import { ApolloLink, execute, gql, Observable } from '@apollo/client';
import { afterEach, describe, expect, it, vi } from 'vitest';
import { firstFrameLink, holdRequestsForNextFrame } from './firstFrameRequests';

const QUERIES = {
  Before: gql`
    query Before {
      ok
    }
  `,
  During: gql`
    query During {
      ok
    }
  `,
};

/** A link chain ending in a server that records what reached it and answers at once. */
function chain() {
  const sent: string[] = [];
  const answers: unknown[] = [];
  const link = ApolloLink.from([
    firstFrameLink(),
    new ApolloLink((operation) => {
      sent.push(operation.operationName);
      return Observable.of({ data: { ok: true } });
    }),
  ]);
  const request = (name: keyof typeof QUERIES) =>
    execute(link, { query: QUERIES[name] }).subscribe({ next: (a) => answers.push(a) });
  return { sent, answers, request };
}

/** The page's frames, drawn when the test says. */
function frames() {
  const waiting: Array<() => void> = [];
  vi.stubGlobal('requestAnimationFrame', (draw: () => void) => waiting.push(draw));
  return { draw: () => waiting.splice(0).forEach((draw) => draw()) };
}

const settle = () => new Promise((resolve) => setTimeout(resolve, 0));

afterEach(() => {
  vi.useRealTimers();
  vi.unstubAllGlobals();
});

describe('requests started while an area draws its first frame', () => {
  it('go out once that frame is drawn; others at once', async () => {
    const page = frames();
    const { sent, answers, request } = chain();
    request('Before');
    expect(sent).toEqual(['Before']);

    holdRequestsForNextFrame();
    request('During');
    await settle();
    expect(sent).toEqual(['Before']);
    page.draw();
    await settle();
    await settle();
    expect(sent).toEqual(['Before', 'During']);
    expect(answers).toHaveLength(2);

    // The hold ended with that frame.
    request('Before');
    expect(sent).toEqual(['Before', 'During', 'Before']);
  });

  it('go out after a short wait in a window that draws no frames, unless given up', async () => {
    vi.useFakeTimers();
    frames();
    const { sent, request } = chain();
    holdRequestsForNextFrame();
    request('During');
    request('Before').unsubscribe();
    await vi.advanceTimersByTimeAsync(99);
    expect(sent).toEqual([]);
    await vi.advanceTimersByTimeAsync(1);
    expect(sent).toEqual(['During']);
  });
});
