// Photo albums for the Gallery page.
import { useRef, useState } from 'react';
import { KitButton } from '@/ui/kit';
import { useWebsite } from '../WebsiteProvider';
import { EditorScreen } from '../components/EditorScreen';
import { AreaField, Section, TextField } from '../components/fields';
import { ListButtons } from '../components/ListButtons';
import { SaveBar } from '../components/SaveBar';
import { listOf, moved, text, useWebsiteSection } from '../hooks/useWebsiteSection';
import { MAX_PHOTOS, uploadPhotos } from '../model/galleryUpload';
import type { Album, WebsiteContent } from '../model/types';
import { uploadWebsiteImage } from '../uploadWebsiteImage';
import styles from '../website.module.css';

const MAX_ALBUMS = 30;
export const ALBUM_NEEDS_TITLE = 'Every album needs a title before you can save.';

const pick = (d: Partial<WebsiteContent>) => ({
  gallery: listOf(d.gallery).map(
    (a): Album => ({
      id: a.id,
      title: text(a.title),
      description: text(a.description),
      images: listOf(a.images).map((p) => ({
        id: p.id,
        url: text(p.url),
        caption: text(p.caption),
      })),
    }),
  ),
});

function AddPhotos({ count, onAdded }: { count: number; onAdded: (links: string[]) => void }) {
  const { notify } = useWebsite();
  const input = useRef<HTMLInputElement>(null);
  const [left, setLeft] = useState(0);
  const add = async (list: FileList | null) => {
    const files = Array.from(list ?? []);
    if (input.current) input.current.value = '';
    if (!files.length) return;
    const links = await uploadPhotos(files, count, {
      upload: (file) => uploadWebsiteImage(file),
      onLeft: setLeft,
      onFailed: (message) => notify('error', message),
    });
    if (links.length) onAdded(links);
  };
  return (
    <div className={styles.row}>
      <input
        ref={input}
        className={styles.fileInput}
        type="file"
        accept="image/*"
        multiple
        aria-label="Photos to add"
        onChange={(e) => void add(e.target.files)}
      />
      <KitButton
        kind="ghost"
        disabled={left > 0 || count >= MAX_PHOTOS}
        onClick={() => input.current?.click()}
      >
        {left > 0 ? `Uploading ${left}…` : '+ Add photos'}
      </KitButton>
      <span className={styles.muted}>
        {count} / {MAX_PHOTOS} photos
      </span>
    </div>
  );
}

export function GalleryPage() {
  const section = useWebsiteSection(pick);
  const v = section.value;
  const set = section.setValue;
  const setAlbum = (i: number, change: (a: Album) => Album) =>
    set((c) => ({ gallery: c.gallery.map((a, j) => (j === i ? change(a) : a)) }));
  const problem = v && v.gallery.some((a) => !a.title.trim()) ? ALBUM_NEEDS_TITLE : null;
  return (
    <EditorScreen
      title="Gallery"
      hint="Photo albums for the Gallery page. Facility photos are managed on each facility (see “On the website”)."
      ready={!!v}
    >
      {v ? (
        <>
          {v.gallery.map((album, i) => {
            const name = album.title.trim() || `Album ${i + 1}`;
            return (
              <Section
                key={album.id ?? `new-${i}`}
                title={name}
                actions={
                  <ListButtons
                    index={i}
                    count={v.gallery.length}
                    name={name}
                    onMove={(from, to) => set((c) => ({ gallery: moved(c.gallery, from, to) }))}
                    onRemove={() => set((c) => ({ gallery: c.gallery.filter((_, j) => j !== i) }))}
                  />
                }
              >
                <TextField
                  label="Album title"
                  value={album.title}
                  max={120}
                  placeholder="Sports Day 2026"
                  onChange={(title) => setAlbum(i, (a) => ({ ...a, title }))}
                />
                <AreaField
                  label="Description"
                  value={album.description}
                  max={500}
                  onChange={(description) => setAlbum(i, (a) => ({ ...a, description }))}
                />
                {album.images.length ? (
                  <ul className={styles.photos} aria-label={`Photos of ${name}`}>
                    {album.images.map((photo, k) => (
                      <li key={photo.id ?? `${photo.url}-${k}`} className={styles.photo}>
                        <img src={photo.url} alt={photo.caption || `Photo ${k + 1}`} />
                        <TextField
                          label="Caption (optional)"
                          value={photo.caption}
                          max={200}
                          onChange={(caption) =>
                            setAlbum(i, (a) => ({
                              ...a,
                              images: a.images.map((p, m) => (m === k ? { ...p, caption } : p)),
                            }))
                          }
                        />
                        <KitButton
                          kind="ghost"
                          onClick={() =>
                            setAlbum(i, (a) => ({
                              ...a,
                              images: a.images.filter((_, m) => m !== k),
                            }))
                          }
                        >
                          Remove
                        </KitButton>
                      </li>
                    ))}
                  </ul>
                ) : null}
                <AddPhotos
                  count={album.images.length}
                  onAdded={(links) =>
                    setAlbum(i, (a) => ({
                      ...a,
                      images: [...a.images, ...links.map((url) => ({ url, caption: '' }))].slice(
                        0,
                        MAX_PHOTOS,
                      ),
                    }))
                  }
                />
              </Section>
            );
          })}
          {v.gallery.length < MAX_ALBUMS ? (
            <div>
              <KitButton
                kind="ghost"
                onClick={() =>
                  set((c) => ({
                    gallery: [...c.gallery, { title: '', description: '', images: [] }],
                  }))
                }
              >
                + New album
              </KitButton>
            </div>
          ) : null}
          <SaveBar
            dirty={section.dirty}
            problem={problem}
            onUndo={section.undo}
            onSave={() => void section.save()}
          />
        </>
      ) : null}
    </EditorScreen>
  );
}
