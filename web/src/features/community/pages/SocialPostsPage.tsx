// The school's social posts, read from the server on every visit; /admin/social/:id opens one
// post over the list. Nothing of it is kept on this computer.
import { RefreshCw } from 'lucide-react';
import { useCallback, useState } from 'react';
import { useNavigate, useParams } from 'react-router-dom';
import { GET_SOCIAL_POSTS } from '../api/socialDocuments';
import { Spinner } from '@/ui/components/Spinner';
import { KitButton, KitPage, KitToolbar } from '@/ui/kit';
import { useServerRead } from '../engagement/useServerRead';
import { PhotoUpdateForm } from '../social/PhotoUpdateForm';
import { SocialPostCard, type PostCardActions } from '../social/SocialPostCard';
import { SocialPostDetail } from '../social/SocialPostDetail';
import { SocialPostForm } from '../social/SocialPostForm';
import { createInput, updateInput, type SocialPost } from '../social/socialPostRules';
import { useSocialPostActions } from '../social/useSocialPostActions';
import styles from '../social/social.module.css';

const LIST = '/admin/social';

export function SocialPostsPage() {
  const { id: openId } = useParams();
  const navigate = useNavigate();
  const posts = useServerRead(
    GET_SOCIAL_POSTS,
    (d) => ((d.socialPosts as { items?: SocialPost[] } | null)?.items ?? []) as SocialPost[],
    (school) => ({ input: { school } }),
  );
  const [editing, setEditing] = useState<SocialPost | 'new' | null>(null);
  const [updating, setUpdating] = useState<SocialPost | null>(null);
  const [round, setRound] = useState(0);
  const { reload, schoolId } = posts;
  const changed = useCallback(() => {
    reload();
    setRound((n) => n + 1);
  }, [reload]);
  const act = useSocialPostActions(changed);

  const actions: PostCardActions = {
    open: (post) => navigate(`${LIST}/${post.id}`),
    edit: setEditing,
    remove: (post) => void act.remove(post.id),
    publish: (post) => void act.publish(post.id),
    addUpdate: setUpdating,
  };

  return (
    <KitPage
      title="TVH Social"
      hint="Publish sports days, graduations, and other events your community can follow"
    >
      <KitToolbar>
        <KitButton kind="ghost" onClick={reload} aria-label="Refresh">
          <RefreshCw size={14} aria-hidden /> Refresh
        </KitButton>
        <KitButton onClick={() => setEditing('new')} disabled={!schoolId}>
          + New Post
        </KitButton>
      </KitToolbar>
      {posts.error ? <p role="alert">{posts.error}</p> : null}
      {posts.loading ? (
        <Spinner />
      ) : posts.data?.length ? (
        <div className={styles.list}>
          {posts.data.map((post) => (
            <SocialPostCard key={post.id} post={post} actions={actions} />
          ))}
        </div>
      ) : posts.data ? (
        <p className={styles.empty}>No social posts yet.</p>
      ) : null}
      {openId ? (
        <SocialPostDetail
          id={openId}
          schoolId={schoolId}
          round={round}
          onEdit={setEditing}
          onClose={() => navigate(LIST)}
        />
      ) : null}
      {editing ? (
        <SocialPostForm
          post={editing === 'new' ? null : editing}
          onSave={(form) =>
            editing === 'new'
              ? act.create(createInput(form, schoolId ?? ''))
              : act.update(updateInput(form, editing.id))
          }
          onClose={() => setEditing(null)}
        />
      ) : null}
      {updating ? (
        <PhotoUpdateForm
          title={updating.title}
          onPost={(media, caption) => act.appendUpdate({ postId: updating.id, media, caption })}
          onClose={() => setUpdating(null)}
        />
      ) : null}
    </KitPage>
  );
}
