import { parse } from 'graphql';

/** The school's social feed, one page of it. */
export const GET_SOCIAL_POST_FEED = parse(`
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
