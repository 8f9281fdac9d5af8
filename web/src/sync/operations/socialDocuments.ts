import { parseWhenUsed } from './parseWhenUsed';
import type { GetSocialPostFeedAnswer, GetSocialPostFeedVariables } from '@/sync/answers.generated';

// Here are the ones more than one feature (or a shared screen) sends; each feature keeps its
// own in its api/ folder.

/** The school's social feed, one page of it. */
export const GET_SOCIAL_POST_FEED = parseWhenUsed<
  GetSocialPostFeedAnswer,
  GetSocialPostFeedVariables
>(`
  query GetSocialPostFeed($school: ID!, $tab: String, $page: Int, $limit: Int) {
    socialPostFeed(school: $school, tab: $tab, page: $page, limit: $limit) {
      items {
        kind
        event {
          id
          title
          image
        }
        post {
          id
          title
          coverImage
          isBoosted
          school {
            name
          }
        }
      }
    }
  }
`);
