import { parseWhenUsed } from '@/sync/operations/parseWhenUsed';
import type {
  AppendSocialPostUpdateAnswer,
  AppendSocialPostUpdateVariables,
  CreateSocialPostAnswer,
  CreateSocialPostVariables,
  DeleteSocialPostAnswer,
  DeleteSocialPostVariables,
  GetSocialPostAnswer,
  GetSocialPostVariables,
  GetSocialPostsAnswer,
  GetSocialPostsVariables,
  PublishSocialPostAnswer,
  PublishSocialPostVariables,
  UpdateSocialPostAnswer,
  UpdateSocialPostVariables,
} from '@/sync/answers.generated';

// ---- posts the school publishes ----------------------------------------------------------------
export const SOCIAL_POST_FIELDS = `
  fragment SocialPostFields on SocialPost {
    id title description type customTypeLabel isPublic isPublished status
    startDate endDate startTime endTime location coverImage
    reactionCount isBoosted boostedAt boostExpiresAt
    updates { id media caption postedAt statusAtPost }
    voteSessions {
      id title status
      duration { start end }
      nominees { id nominee voteCount isDisqualified }
    }
    school { id name }
    createdAt updatedAt
  }
`;

export const GET_SOCIAL_POSTS = parseWhenUsed<GetSocialPostsAnswer, GetSocialPostsVariables>(`
  query GetSocialPosts($input: SocialPostQueryInput!) {
    socialPosts(input: $input) {
      items { ...SocialPostFields }
      total page limit hasMore
    }
  }
  ${SOCIAL_POST_FIELDS}
`);

export const GET_SOCIAL_POST = parseWhenUsed<GetSocialPostAnswer, GetSocialPostVariables>(`
  query GetSocialPost($id: ID!) {
    socialPost(id: $id) {
      ...SocialPostFields
      sportsMeet { id }
    }
  }
  ${SOCIAL_POST_FIELDS}
`);

export const CREATE_SOCIAL_POST = parseWhenUsed<CreateSocialPostAnswer, CreateSocialPostVariables>(`
  mutation CreateSocialPost($input: CreateSocialPostInput!) {
    createSocialPost(input: $input) { ...SocialPostFields }
  }
  ${SOCIAL_POST_FIELDS}
`);

export const UPDATE_SOCIAL_POST = parseWhenUsed<UpdateSocialPostAnswer, UpdateSocialPostVariables>(`
  mutation UpdateSocialPost($input: UpdateSocialPostInput!) {
    updateSocialPost(input: $input) { ...SocialPostFields }
  }
  ${SOCIAL_POST_FIELDS}
`);

export const PUBLISH_SOCIAL_POST = parseWhenUsed<
  PublishSocialPostAnswer,
  PublishSocialPostVariables
>(`
  mutation PublishSocialPost($id: ID!) {
    publishSocialPost(id: $id) { ...SocialPostFields }
  }
  ${SOCIAL_POST_FIELDS}
`);

export const DELETE_SOCIAL_POST = parseWhenUsed<DeleteSocialPostAnswer, DeleteSocialPostVariables>(`
  mutation DeleteSocialPost($id: ID!) {
    deleteSocialPost(id: $id) { success message id }
  }
`);

export const APPEND_SOCIAL_POST_UPDATE = parseWhenUsed<
  AppendSocialPostUpdateAnswer,
  AppendSocialPostUpdateVariables
>(`
  mutation AppendSocialPostUpdate($input: AppendSocialPostUpdateInput!) {
    appendSocialPostUpdate(input: $input) { ...SocialPostFields }
  }
  ${SOCIAL_POST_FIELDS}
`);
