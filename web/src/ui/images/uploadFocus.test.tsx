// @vitest-environment page
import 'fake-indexeddb/auto';
import { cleanup, fireEvent, render, screen, waitFor } from '@testing-library/react';
import userEvent from '@testing-library/user-event';
import { afterEach, beforeAll, describe, expect, it, vi } from 'vitest';
import { channelRecorder } from '@test/support/channelRecorder';
import { Upload, type UploadProps } from './Upload';

// The page has no canvas: the crop itself is the one part stood in for.
vi.mock('./cropImage', () => ({
  loadImage: async () => ({}),
  cropImage: async () => new Blob([new Uint8Array(16)], { type: 'image/jpeg' }),
}));

let objectUrls = 0;
beforeAll(() => {
  URL.createObjectURL = () => `blob:test/${++objectUrls}`;
  URL.revokeObjectURL = () => {};
});
afterEach(cleanup);

const png = () => new File([Buffer.alloc(16, 7)], 'photo.png', { type: 'image/png' });

function renderUpload(props: UploadProps) {
  const channel = channelRecorder();
  render(<Upload isOnline={false} {...props} />, { wrapper: channel.wrapper });
}

/** Tabs to the picker and chooses a picture, as a keyboard user would. */
async function choosePicture(user: ReturnType<typeof userEvent.setup>) {
  await user.tab();
  const picker = document.activeElement as HTMLInputElement;
  expect(picker.type).toBe('file');
  await user.upload(picker, png());
  return picker;
}

/** Crops by keyboard: the cropper reports its area once its picture has loaded. */
async function cropByKeyboard(user: ReturnType<typeof userEvent.setup>) {
  const dialog = await screen.findByRole('dialog', { name: 'Crop image' });
  fireEvent.load(dialog.querySelector('img')!);
  const save = await screen.findByRole('button', { name: 'Crop & Save' });
  await waitFor(() => expect(save).toHaveProperty('disabled', false));
  save.focus();
  await user.keyboard('{Enter}');
}

describe('the image field keeps the focus on its own controls', () => {
  it.each([
    ['a record with an image', { image: null }, 'Remove'],
    ['a field that hands the picture on', {}, null],
  ])('after cropping and adding a photo: %s', async (_, props, afterAdd) => {
    const user = userEvent.setup();
    const addHandler = vi.fn();
    renderUpload({ ...props, addHandler });
    await choosePicture(user);
    await cropByKeyboard(user);
    const add = await screen.findByRole('button', { name: 'Add' });
    await waitFor(() => expect(document.activeElement).toBe(add));
    await user.keyboard('{Enter}');
    expect(addHandler).toHaveBeenCalledTimes(1);
    if (afterAdd)
      expect(document.activeElement).toBe(screen.getByRole('button', { name: afterAdd }));
    else expect((document.activeElement as HTMLInputElement).type).toBe('file');
  });

  it('back on the picker when the crop is cancelled or the picture removed', async () => {
    const user = userEvent.setup();
    renderUpload({ image: null });
    const picker = await choosePicture(user);
    await screen.findByRole('dialog', { name: 'Crop image' });
    await user.keyboard('{Escape}');
    expect(screen.queryByRole('dialog')).toBeNull();
    expect(document.activeElement).toBe(picker);
    await user.upload(picker, png());
    await cropByKeyboard(user);
    await waitFor(() =>
      expect(document.activeElement).toBe(screen.getByRole('button', { name: 'Add' })),
    );
    await user.tab();
    expect(document.activeElement).toBe(screen.getByRole('button', { name: 'Cancel' }));
    await user.keyboard('{Enter}');
    expect((document.activeElement as HTMLInputElement).type).toBe('file');
  });
});
