import { Extension } from '@tiptap/core';
import { Plugin, PluginKey } from '@tiptap/pm/state';
import type { EditorView } from '@tiptap/pm/view';
import {
  IMAGE_TOO_LARGE_TEXT,
  isImageFile,
  isImageTooLarge,
  readAsDataUrl,
} from '../../images/imageFile';
import { cleanOfficeHtml, droppedPicturesNotice, looksLikeOfficeHtml } from '../officePasteCleaner';

export const PICTURES_NOT_ALLOWED_TEXT = "Pictures can't be added here.";

export interface PasteDropOptions {
  allowImages: () => boolean;
  notify: (text: string) => void;
}

const imagesOf = (files: FileList | null | undefined) =>
  Array.from(files ?? []).filter(isImageFile);

/**
 * Pictures become data URLs so that the stored text still shows them after a reload and on
 * another computer; a picture of 2 MiB or more is refused, since it would bloat every record
 * that holds the text.
 */
async function readImages(files: File[], notify: (text: string) => void): Promise<string[]> {
  const sources: string[] = [];
  for (const file of files) {
    if (isImageTooLarge(file.size)) {
      notify(IMAGE_TOO_LARGE_TEXT);
      continue;
    }
    try {
      sources.push(await readAsDataUrl(file));
    } catch (err) {
      console.error('[RichTextEditor] picture could not be read:', err);
    }
  }
  return sources;
}

function insertImages(view: EditorView, sources: string[], at: number | null) {
  const type = view.state.schema.nodes.image;
  if (!type) return;
  for (const src of sources) {
    const node = type.create({ src });
    const tr =
      at === null
        ? view.state.tr.replaceSelectionWith(node)
        : view.state.tr.insert(Math.min(at, view.state.doc.content.size), node);
    view.dispatch(tr);
  }
}

/** Word-processor paste cleaning and picture paste and drop rules of the rich-text field. */
export const PasteDrop = Extension.create<PasteDropOptions>({
  name: 'pasteDrop',
  addOptions() {
    return { allowImages: () => true, notify: () => {} };
  },
  addProseMirrorPlugins() {
    const { allowImages, notify } = this.options;
    return [
      new Plugin({
        key: new PluginKey('pasteDrop'),
        props: {
          transformPastedHTML: (html) => {
            if (!looksLikeOfficeHtml(html)) return html;
            const cleaned = cleanOfficeHtml(html);
            const notice = droppedPicturesNotice(cleaned.droppedImages);
            if (notice) notify(notice);
            return cleaned.html;
          },
          handlePaste: (view, event) => {
            const data = event.clipboardData;
            if (!data || (data.getData('text/html') ?? '').trim() !== '') return false;
            const images = imagesOf(data.files);
            if (images.length === 0) return false;
            if (!allowImages()) {
              notify(PICTURES_NOT_ALLOWED_TEXT);
              return true;
            }
            void readImages(images, notify).then((sources) => insertImages(view, sources, null));
            return true;
          },
          handleDrop: (view, event, _slice, moved) => {
            if (moved) return false;
            const images = imagesOf(event.dataTransfer?.files);
            if (images.length === 0) return false;
            if (!allowImages()) return true;
            const at = view.posAtCoords({ left: event.clientX, top: event.clientY })?.pos ?? 0;
            void readImages(images, notify).then((sources) => insertImages(view, sources, at));
            return true;
          },
        },
      }),
    ];
  },
});
