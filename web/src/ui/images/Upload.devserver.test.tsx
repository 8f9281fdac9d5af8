// @vitest-environment page
import 'fake-indexeddb/auto';
import { cleanup, fireEvent, render, screen, waitFor } from '@testing-library/react';
import { openDB } from 'idb';
import { afterEach, beforeAll, beforeEach, describe, expect, it, vi } from 'vitest';
import { channelRecorder } from '@test/support/channelRecorder';
import { Devserver } from '@test/support/devserverProcess';
import { useNodeFetchGlobals } from '@test/support/nodeFetchGlobals';
import { OFFLINE_IMAGE_DB } from './offlineImageStore';
import { Upload, type UploadProps } from './Upload';

// The devserver runs in its own process and answers slowly on a busy machine.
const SLOW = { timeout: 15_000 };

let server: Devserver;
let objectUrls = 0;
beforeAll(async () => {
  await useNodeFetchGlobals();
  server = await Devserver.shared();
  // jsdom has no object URLs; the field only hands them to <img>.
  URL.createObjectURL = () => `blob:test/${++objectUrls}`;
  URL.revokeObjectURL = () => {};
});
beforeEach(async () => {
  await server.reset();
  vi.stubEnv('VITE_SERVER_ORIGIN', server.url);
});
afterEach(() => {
  cleanup();
  vi.unstubAllEnvs();
  sessionStorage.clear();
});

function renderUpload(props: UploadProps) {
  const channel = channelRecorder();
  const view = render(<Upload {...props} />, { wrapper: channel.wrapper });
  return { ...view, channel };
}

const png = (name = 'logo.png', bytes = 16) =>
  // A Node buffer: typed arrays of jsdom's realm do not survive Node's File.
  new File([Buffer.alloc(bytes, 7)], name, { type: 'image/png' });

function pick(file: File | null) {
  const input = document.querySelector('input[type=file]') as HTMLInputElement;
  fireEvent.change(input, { target: { files: file ? [file] : [] } });
}

describe('image field', () => {
  it.each([
    [
      'logo.gif',
      10,
      'error: Select a valid image. A picture file ending in .png, .jpg or .jpeg (in small letters) is taken.',
    ],
    [null, 0, 'error: Select an image.'],
    ['big.png', 3 * 1024 * 1024, 'error: Image is too large. A picture under 2 MiB is taken.'],
  ])('refuses %s (%i bytes)', (name, bytes, message) => {
    const { channel } = renderUpload({ enableCrop: false });
    pick(name === null ? null : png(name, bytes));
    expect(channel.messages).toEqual([message]);
    expect(screen.getByText('Image (Must be less than 2mb)')).toBeTruthy();
  });

  it('uploads online with the folder and the bearer token; the link becomes the value', async () => {
    const { school } = await server.seed();
    sessionStorage.setItem('token', school.token);
    const addHandler = vi.fn();
    renderUpload({ enableCrop: false, folder: 'events', addHandler });
    pick(png('logo.png'));
    fireEvent.click(await screen.findByRole('button', { name: 'Add' }, SLOW));
    const link = addHandler.mock.calls[0][0] as string;
    expect(link).toMatch(new RegExp(`^${server.url}/files/[0-9a-f]{24}/logo\\.png$`));
    const [request] = await server.requests('/image');
    // The log keeps no token: the link above shows the server accepted the session's.
    expect(request).toMatchObject({ bearer: true });
    expect(request.headers.authorization).toBe('Bearer [redacted]');
    expect(request.variables).toEqual({
      folder: 'events',
      files: { image: { name: 'logo.png', mime: 'image/png', size: 16 } },
    });
    // Uncontrolled: the field is empty again after Add.
    expect(screen.getByText('Image (Must be less than 2mb)')).toBeTruthy();
  });

  it('toasts the server’s message when the upload fails and asks for another picture', async () => {
    const { school } = await server.seed();
    sessionStorage.setItem('token', school.token);
    await server.control('POST', '/fail', { operation: '/image', code: 'X', message: 'x' });
    const { channel } = renderUpload({ enableCrop: false });
    pick(png());
    expect(
      await screen.findByText('Select another image and try again or reopen page', {}, SLOW),
    ).toBeTruthy();
    expect(channel.messages).toEqual(['error: x']);
    expect(screen.queryByRole('button', { name: 'Add' })).toBeNull();
  });

  it('keeps a picture offline, records it, and shows it again when the field is opened anew', async () => {
    const addHandler = vi.fn();
    const { channel } = renderUpload({
      enableCrop: false,
      isOnline: false,
      folder: 'branding',
      image: '',
      addHandler,
    });
    expect(
      screen.getByText('Offline — images will be uploaded automatically when back online'),
    ).toBeTruthy();
    pick(png('photo.jpg'));
    await waitFor(
      () =>
        expect(channel.messages).toEqual([
          "info: You're offline — image saved locally and will be uploaded when back online.",
        ]),
      SLOW,
    );
    expect((screen.getByAltText('Selected') as HTMLImageElement).src).toMatch(/^blob:/);
    fireEvent.click(screen.getByRole('button', { name: 'Add' }));
    const ref = addHandler.mock.calls[0][0] as string;
    expect(ref).toMatch(
      /^local_img_[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}$/,
    );
    expect(screen.getByRole('button', { name: 'Remove' })).toBeTruthy();

    const db = await openDB(OFFLINE_IMAGE_DB, 1);
    const record = await db.get('images', ref);
    db.close();
    expect(record).toMatchObject({ key: ref, folder: 'branding' });
    expect(typeof record.createdAt).toBe('number');
    expect(await server.requests('/image')).toEqual([]);

    cleanup();
    renderUpload({ image: ref });
    await waitFor(
      () => expect((screen.getByAltText('Selected') as HTMLImageElement).src).toMatch(/^blob:/),
      SLOW,
    );
    expect(screen.getByRole('button', { name: 'Remove' })).toBeTruthy();
  });

  it('shows a web address as is and clears it on Remove', () => {
    const cancelHandler = vi.fn();
    renderUpload({ image: 'https://cdn.school.test/logo.png', cancelHandler });
    expect((screen.getByAltText('Selected') as HTMLImageElement).src).toBe(
      'https://cdn.school.test/logo.png',
    );
    fireEvent.click(screen.getByRole('button', { name: 'Remove' }));
    expect(cancelHandler).toHaveBeenCalled();
    expect(screen.getByText('Image (Must be less than 2mb)')).toBeTruthy();
  });

  it('opens the crop dialog after picking, and Cancel drops the picture', () => {
    renderUpload({});
    pick(png());
    expect(screen.getByRole('dialog', { name: 'Crop image' })).toBeTruthy();
    expect(screen.getByRole('button', { name: '1 : 1' }).getAttribute('aria-pressed')).toBe('true');
    fireEvent.click(screen.getByRole('button', { name: 'Cancel' }));
    expect(screen.queryByRole('dialog')).toBeNull();
    expect(screen.getByText('Image (Must be less than 2mb)')).toBeTruthy();
  });

  it('offers a URL mode that waits for the address to load', () => {
    renderUpload({ allowUrl: true });
    fireEvent.click(screen.getByRole('button', { name: 'URL' }));
    expect(screen.getByText('Image will appear here')).toBeTruthy();
    fireEvent.change(screen.getByPlaceholderText('Image url'), {
      target: { value: ' https://x.test/a.png' },
    });
    expect((screen.getByPlaceholderText('Image url') as HTMLInputElement).value).toBe(
      ' https://x.test/a.png',
    );
  });
});
