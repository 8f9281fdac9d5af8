// A photo update on a post while its occasion runs.
import { useState } from 'react';
import { useIsOnline } from '@/ui/data/onlineFlag';
import { Upload } from '@/ui/images/Upload';
import { KitField, KitModal, KitTextArea } from '@/ui/kit';
import { useDialogSave } from '../engagement/useDialogSave';
import styles from './social.module.css';

export function PhotoUpdateForm({
  title,
  onPost,
  onClose,
}: {
  title: string;
  onPost: (media: string, caption: string | null) => Promise<boolean>;
  onClose: () => void;
}) {
  const online = useIsOnline();
  const [media, setMedia] = useState('');
  const [caption, setCaption] = useState('');
  const { saving: posting, save } = useDialogSave(
    (input) => onPost(String(input.media), (input.caption as string | null) ?? null),
    onClose,
  );

  return (
    <KitModal
      title={`Photo update · ${title}`}
      onClose={onClose}
      onSave={() => !!media && !posting && void save({ media, caption: caption.trim() || null })}
      saving={posting}
      saveLabel="Post Update"
      savingLabel="Posting…"
      canSave={!!media}
    >
      <div className={styles.form}>
        <Upload
          id="social-post-update"
          heading="Photo *"
          image={media || null}
          folder="social-posts"
          allowUrl
          isOnline={online}
          enableCrop={false}
          addHandler={setMedia}
          cancelHandler={() => setMedia('')}
        />
        <KitField label="Caption">
          <KitTextArea
            rows={3}
            value={caption}
            placeholder="What's happening right now?"
            onChange={(e) => setCaption(e.target.value)}
          />
        </KitField>
      </div>
    </KitModal>
  );
}
