// @vitest-environment page
import { ApolloProvider } from '@apollo/client';
import { cleanup, fireEvent, render, screen } from '@testing-library/react';
import { afterAll, afterEach, beforeAll, beforeEach, describe, expect, it, vi } from 'vitest';
import { createGraphQLClient, type GraphQLClientHandle } from '../../sync/graphqlClient';
import { serverSettingsFrom } from '../../sync/serverSettings';
import { OnlineFlagProvider } from '../data/onlineFlag';
import { channelRecorder } from '@test/support/channelRecorder';
import { Devserver } from '@test/support/devserverProcess';
import { useNodeFetchGlobals } from '@test/support/nodeFetchGlobals';
import { MemoryStorage } from '@test/support/memoryStorage';
import { until as waitFor } from '@test/support/serverPageWorld';
import { SignatureSetup } from './SignatureSetup';

// jsdom has no pointer events and no canvas: a mouse event with a pointer id stands in for the
// first, and a context that records its calls for the second.
class StandInPointerEvent extends MouseEvent {
  readonly pointerId: number;
  constructor(type: string, init: MouseEventInit & { pointerId?: number } = {}) {
    super(type, init);
    this.pointerId = init.pointerId ?? 1;
  }
}

const drawn: string[] = [];
function standInContext() {
  const record =
    (name: string) =>
    (...args: unknown[]) =>
      drawn.push(`${name}(${args.join(',')})`);
  return new Proxy(
    {},
    {
      get: (_t, prop: string) => record(prop),
      set: () => true,
    },
  );
}

let server: Devserver;
let handle: GraphQLClientHandle | null = null;
// This file's stand-ins go back when it ends: the page window is shared by every file its worker
// runs, and a chart file after this one would otherwise take the stand-in for a real canvas.
const realGetContext = HTMLCanvasElement.prototype.getContext;
const realCanvasRect = HTMLCanvasElement.prototype.getBoundingClientRect;
const hadPointerEvent = 'PointerEvent' in globalThis;
const realPointerEvent = (globalThis as { PointerEvent?: unknown }).PointerEvent;
beforeAll(async () => {
  useNodeFetchGlobals();
  server = await Devserver.shared();
  Object.assign(globalThis, { PointerEvent: StandInPointerEvent });
  HTMLCanvasElement.prototype.getContext = (() =>
    standInContext()) as unknown as HTMLCanvasElement['getContext'];
  HTMLCanvasElement.prototype.getBoundingClientRect = () =>
    ({ left: 10, top: 20, width: 300, height: 110 }) as DOMRect;
});
afterAll(async () => {
  HTMLCanvasElement.prototype.getContext = realGetContext;
  HTMLCanvasElement.prototype.getBoundingClientRect = realCanvasRect;
  if (hadPointerEvent) Object.assign(globalThis, { PointerEvent: realPointerEvent });
  else delete (globalThis as { PointerEvent?: unknown }).PointerEvent;
});
beforeEach(async () => {
  await server.reset();
  vi.stubEnv('VITE_SERVER_ORIGIN', server.url);
  drawn.length = 0;
});
afterEach(async () => {
  cleanup();
  vi.unstubAllEnvs();
  sessionStorage.clear();
  await handle?.dispose();
  handle = null;
});

async function staffMember() {
  const seeded = await server.seed({
    staff: [{ email: 'bola@school.test', password: 'secret1', firstName: 'Bola', lastName: 'Ade' }],
  });
  const token = (seeded as unknown as { staff: { token: string }[] }).staff[0].token;
  sessionStorage.setItem('token', token);
  const session = new MemoryStorage();
  session.setItem('token', token);
  handle = createGraphQLClient({
    settings: serverSettingsFrom({ VITE_SERVER_ORIGIN: server.url }),
    storages: { session, local: new MemoryStorage() },
    callbacks: { stopTokenRefresh: () => {}, alert: () => {}, navigate: () => {} },
  });
  return handle.client;
}

function mount(online: boolean, onSaved = vi.fn(), client = handle?.client) {
  const channel = channelRecorder();
  const tree = (
    <OnlineFlagProvider online={online}>
      <SignatureSetup description="Your own signature." onSaved={onSaved} />
    </OnlineFlagProvider>
  );
  render(client ? <ApolloProvider client={client}>{tree}</ApolloProvider> : tree, {
    wrapper: channel.wrapper,
  });
  return { channel, onSaved };
}

const SLOW = 30_000;

describe('SignatureSetup', () => {
  it('offline shows only the connection note', () => {
    mount(false);
    expect(document.body.textContent).toBe(
      'Connect to the internet to view or change your signature.',
    );
    expect(screen.queryByRole('button')).toBeNull();
  });

  it(
    'one click draws a dot, is posted as a drawing, stored, and can be removed',
    async () => {
      await staffMember();
      const { channel, onSaved } = mount(true);
      await waitFor(() => !!screen.queryByText('No signature yet'));
      fireEvent.click(screen.getByRole('button', { name: 'Draw signature' }));
      const use = screen.getByRole('button', { name: 'Use this signature' }) as HTMLButtonElement;
      expect(use.disabled).toBe(true);

      const pad = screen.getByRole('img', { name: 'Signature pad. Draw your signature here.' });
      fireEvent.pointerDown(pad, { clientX: 160, clientY: 75, pointerId: 3 });
      fireEvent.pointerUp(pad, { clientX: 160, clientY: 75, pointerId: 3 });
      expect(use.disabled).toBe(false);
      // (160 - 10) of 300 across and (75 - 20) of 110 down, in a 600 × 220 pad.
      expect(drawn).toContain('moveTo(300,110)');
      expect(drawn).toContain('lineTo(300.01,110)');

      fireEvent.click(use);
      await waitFor(() => channel.messages.includes('success: Signature saved'));
      const [post] = await server.requests('/signature');
      expect(JSON.parse((post.variables as { strokes: string }).strokes)).toEqual({
        strokes: [[{ x: 300, y: 110 }]],
        width: 600,
        height: 220,
      });
      const link = onSaved.mock.calls[0][0] as string;
      expect(link).toMatch(/\/files\/[0-9a-f]{24}\/signature\.svg$/);
      await waitFor(() => !!screen.queryByAltText('Your signature'));
      expect(screen.getByAltText('Your signature').getAttribute('src')).toBe(link);
      expect(screen.queryByRole('img', { name: /Signature pad/ })).toBeNull();

      fireEvent.click(screen.getByRole('button', { name: 'Remove' }));
      await waitFor(() => channel.messages.includes('success: Signature removed'));
      expect(onSaved).toHaveBeenLastCalledWith('');
      await waitFor(() => !!screen.queryByText('No signature yet'));
    },
    SLOW,
  );

  it(
    'a refused upload shows the server message inside the block, and nothing is stored',
    async () => {
      await staffMember();
      const { channel, onSaved } = mount(true);
      await waitFor(() => !!screen.queryByText('No signature yet'));
      const input = screen.getByLabelText('Signature photo') as HTMLInputElement;
      const notImage = new File([Buffer.from('hello')], 'note.txt', { type: 'text/plain' });
      fireEvent.change(input, { target: { files: [notImage] } });
      await waitFor(() => !!screen.queryByRole('alert'));
      expect(screen.getByRole('alert').textContent).toBe('Only images can be uploaded here.');
      expect(onSaved).not.toHaveBeenCalled();
      expect(channel.messages).toEqual([]);
      expect(await server.requests('SetMySignature')).toEqual([]);
    },
    SLOW,
  );

  it('the pad bitmap follows the pixel ratio up to 3', async () => {
    await staffMember();
    vi.stubGlobal('devicePixelRatio', 5);
    try {
      mount(true);
      await waitFor(() => !!screen.queryByText('No signature yet'));
      fireEvent.click(screen.getByRole('button', { name: 'Draw signature' }));
      const pad = screen.getByRole('img', { name: /Signature pad/ }) as HTMLCanvasElement;
      expect([pad.width, pad.height]).toEqual([1800, 660]);
    } finally {
      vi.unstubAllGlobals();
    }
  });
});
