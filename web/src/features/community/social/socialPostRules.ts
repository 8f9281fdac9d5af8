// What a social post says on screen, and what its form sends. Posts live on the server only;
// these rules read its answers and build its inputs.
import { formatDate } from '@tvh/common/dates/formatDate';
import { counted } from '@tvh/common/naming/counted';
import { enumLabel } from '@tvh/common/naming/textCase';

export const POST_TYPES = [
  ['SPORTS_DAY', 'Sports Day'],
  ['GRADUATION', 'Graduation'],
  ['QUIZ_COMPETITION', 'Quiz Competition'],
  ['MILESTONE', 'Milestone'],
  ['CULTURAL', 'Cultural'],
  ['ACADEMIC_COMPETITION', 'Academic Competition'],
  ['OTHER', 'Other'],
] as const;

export interface PostNominee {
  id?: string | null;
  nominee?: unknown;
  voteCount?: number | null;
  isDisqualified?: boolean | null;
}

export interface PostVoteSession {
  id: string;
  title?: string | null;
  status?: string | null;
  nominees?: PostNominee[] | null;
}

export interface PostUpdate {
  id: string;
  media?: string | null;
  caption?: string | null;
  postedAt?: string | null;
}

export interface SocialPost {
  id: string;
  title: string;
  description?: string | null;
  type?: string | null;
  customTypeLabel?: string | null;
  isPublic?: boolean | null;
  isPublished?: boolean | null;
  status?: string | null;
  startDate?: string | null;
  endDate?: string | null;
  location?: string | null;
  coverImage?: string | null;
  reactionCount?: number | null;
  isBoosted?: boolean | null;
  updates?: PostUpdate[] | null;
  voteSessions?: PostVoteSession[] | null;
  school?: { id?: string | null; name?: string | null } | null;
  sportsMeet?: { id: string | null } | null;
}

/** "Sports Day"; for OTHER with a custom label "Other — Founders' Day". */
export function postTypeLabel(post: Pick<SocialPost, 'type' | 'customTypeLabel'>): string {
  const label = POST_TYPES.find(([key]) => key === post.type)?.[1] ?? post.type ?? '';
  const custom = post.customTypeLabel?.trim();
  return post.type === 'OTHER' && custom ? `${label} — ${custom}` : label;
}

/** Votes of a linked session, counting only nominees still in the running. */
export function voteTotal(session: PostVoteSession): number {
  return (session.nominees ?? [])
    .filter((n) => !n.isDisqualified)
    .reduce((sum, n) => sum + (Number.isFinite(n.voteCount) ? Number(n.voteCount) : 0), 0);
}

export const sessionTitle = (session: PostVoteSession) => session.title || 'Vote';

/** "Best house · Active · 12 votes". */
export const voteSessionLine = (session: PostVoteSession) =>
  [sessionTitle(session), enumLabel(session.status), counted(voteTotal(session), 'vote')]
    .filter(Boolean)
    .join(' · ');

export const reactionsText = (post: SocialPost) => counted(post.reactionCount ?? 0, 'reaction');

/** "14 Mar 2026", or "14 Mar 2026 – 15 Mar 2026" when the post ends on another day. */
export function postDates(post: SocialPost): string {
  const start = formatDate(post.startDate);
  const end = post.endDate && post.endDate !== post.startDate ? formatDate(post.endDate) : '';
  return end ? `${start} – ${end}` : start;
}

/** "Relay final · 14 Mar 2026", or the day alone. */
export function updateLine(update: PostUpdate): string {
  const day = formatDate(update.postedAt);
  return update.caption ? `${update.caption} · ${day}` : day;
}

/** Own posts only, and not a meet's own post: that one follows its meet. */
export const canEditPost = (post: SocialPost, schoolId: string | null) =>
  !!schoolId && post.school?.id === schoolId && !post.sportsMeet;

export type PostForm = {
  title: string;
  description: string;
  type: string;
  customTypeLabel: string;
  startDate: string;
  endDate: string;
  location: string;
  coverImage: string;
  isPublic: boolean;
};

export const EMPTY_FORM: PostForm = {
  title: '',
  description: '',
  type: 'SPORTS_DAY',
  customTypeLabel: '',
  startDate: '',
  endDate: '',
  location: '',
  coverImage: '',
  isPublic: false,
};

const day = (value: string | null | undefined) => (value ? value.slice(0, 10) : '');

export const formOf = (post: SocialPost): PostForm => ({
  title: post.title,
  description: post.description ?? '',
  type: post.type ?? 'SPORTS_DAY',
  customTypeLabel: post.customTypeLabel ?? '',
  startDate: day(post.startDate),
  endDate: day(post.endDate),
  location: post.location ?? '',
  coverImage: post.coverImage ?? '',
  isPublic: !!post.isPublic,
});

export const formReady = (form: PostForm) =>
  !!form.title.trim() && !!form.description.trim() && !!form.startDate;

const orNull = (value: string) => value.trim() || null;

function editedFields(form: PostForm) {
  return {
    title: form.title.trim(),
    description: form.description.trim(),
    customTypeLabel: form.type === 'OTHER' ? orNull(form.customTypeLabel) : null,
    isPublic: form.isPublic,
  };
}

export const createInput = (form: PostForm, school: string) => ({
  school,
  ...editedFields(form),
  type: form.type,
  startDate: form.startDate,
  endDate: orNull(form.endDate),
  location: orNull(form.location),
  coverImage: orNull(form.coverImage),
});

/** The type and the start day are fixed once a post is made: an edit never sends them. */
export const updateInput = (form: PostForm, id: string) => ({
  id,
  ...editedFields(form),
  endDate: orNull(form.endDate),
  location: orNull(form.location),
  coverImage: orNull(form.coverImage),
});
