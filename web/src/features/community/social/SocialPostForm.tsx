// "New Social Post" / "Edit Social Post". A post's type and first day are fixed once it is made:
// the edit form shows them, disabled, and the update sends neither.
import { useState } from 'react';
import { useIsOnline } from '@/ui/data/onlineFlag';
import { Upload } from '@/ui/images/Upload';
import { KitField, KitInput, KitModal, KitSelect, KitTextArea } from '@/ui/kit';
import {
  EMPTY_FORM,
  formOf,
  formReady,
  POST_TYPES,
  type PostForm,
  type SocialPost,
} from './socialPostRules';
import { useDialogSave } from '../engagement/useDialogSave';
import styles from './social.module.css';

export function SocialPostForm({
  post,
  onSave,
  onClose,
}: {
  post: SocialPost | null;
  onSave: (form: PostForm) => Promise<boolean>;
  onClose: () => void;
}) {
  const online = useIsOnline();
  const editing = post !== null;
  const [form, setForm] = useState<PostForm>(() => (post ? formOf(post) : EMPTY_FORM));
  const { saving, save } = useDialogSave((input) => onSave(input as PostForm), onClose);
  const set = (patch: Partial<PostForm>) => setForm((f) => ({ ...f, ...patch }));
  const ready = formReady(form);

  return (
    <KitModal
      title={editing ? 'Edit Social Post' : 'New Social Post'}
      onClose={onClose}
      onSave={() => ready && !saving && void save(form)}
      saving={saving}
      saveLabel={editing ? 'Save Changes' : 'Create Post'}
      canSave={ready}
      saveTitle={ready ? undefined : 'Fill in the title, description and start date.'}
    >
      <div className={styles.form}>
        <KitField label="Title *">
          <KitInput
            value={form.title}
            placeholder="e.g. Inter-House Sports Day 2026"
            onChange={(e) => set({ title: e.target.value })}
          />
        </KitField>
        <KitField label="Description *">
          <KitTextArea
            rows={4}
            value={form.description}
            onChange={(e) => set({ description: e.target.value })}
          />
        </KitField>
        <div className={styles.pair}>
          <KitField label="Type *">
            <KitSelect
              value={form.type}
              options={POST_TYPES}
              disabled={editing}
              onChange={(e) => set({ type: e.target.value })}
            />
          </KitField>
          {form.type === 'OTHER' ? (
            <KitField label="Custom label">
              <KitInput
                value={form.customTypeLabel}
                placeholder="e.g. Founders' Day"
                onChange={(e) => set({ customTypeLabel: e.target.value })}
              />
            </KitField>
          ) : null}
        </div>
        <div className={styles.pair}>
          <KitField label="Start Date *">
            <KitInput
              type="date"
              value={form.startDate}
              disabled={editing}
              onChange={(e) => set({ startDate: e.target.value })}
            />
          </KitField>
          <KitField label="End Date">
            <KitInput
              type="date"
              value={form.endDate}
              min={form.startDate || undefined}
              onChange={(e) => set({ endDate: e.target.value })}
            />
          </KitField>
        </div>
        <KitField label="Location">
          <KitInput
            value={form.location}
            placeholder="School field, hall, etc."
            onChange={(e) => set({ location: e.target.value })}
          />
        </KitField>
        <Upload
          id="social-post-cover"
          heading="Cover photo"
          image={form.coverImage || null}
          folder="social-posts"
          allowUrl
          isOnline={online}
          enableCrop={false}
          addHandler={(coverImage) => set({ coverImage })}
          cancelHandler={() => set({ coverImage: '' })}
        />
        <label className={styles.switch}>
          <input
            type="checkbox"
            role="switch"
            checked={form.isPublic}
            onChange={(e) => set({ isPublic: e.target.checked })}
          />
          Public — visible to other schools&apos; parents/students/staff, not just your own
        </label>
      </div>
    </KitModal>
  );
}
