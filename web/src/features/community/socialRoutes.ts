// The social posts pages, by the page keys of the route table: the post opens over the list.
import { SocialPostsPage } from './pages/SocialPostsPage';

export const SOCIAL_PAGES = {
  'social-feed': SocialPostsPage,
  'social-post': SocialPostsPage,
};
